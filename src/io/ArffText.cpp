/*
 * Holds the low-level text rules for ARFF lines: skipping blanks, cutting plain or quoted tokens
 * with backslash escapes, matching keywords without regard to case, and quoting text for output.
 * Text written by quoted() and read back through token() yields the original text.
 */
#include "io/ArffText.h"

#include <cctype>

namespace arff {

std::size_t skipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return at;
}

bool token(std::string_view line, std::size_t& at, std::string_view stops, std::string& out, bool& quoted) {
    out.clear();
    at = skipBlanks(line, at);
    // Either quote character opens a quoted token, which must close with the same character.
    quoted = at < line.size() && (line[at] == '\'' || line[at] == '"');
    if (!quoted) {
        const std::size_t from = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' &&
               stops.find(line[at]) == std::string_view::npos)
            ++at;
        out.assign(line.substr(from, at - from));
        return true;
    }
    const char quote = line[at++];
    for (; at < line.size(); ++at) {
        char c = line[at];
        if (c == quote) {
            ++at;
            return true;
        }
        if (c == '\\' && at + 1 < line.size()) {
            c = line[++at];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        }
        out += c;
    }
    // The line ended inside the quotes: at is at the line's end, and out holds what was read so
    // far.
    return false;
}

bool isKeyword(std::string_view line, std::string_view keyword) {
    if (line.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != keyword[i]) return false;
    return line.size() == keyword.size() || line[keyword.size()] == ' ' || line[keyword.size()] == '\t';
}

std::string quoted(std::string_view text) {
    // An empty text and "?" are quoted, because written bare they would not read back as
    // themselves.
    bool needs = text.empty() || text == "?";
    for (const char c : text)
        if (std::string_view(" \t\r\n'\",{}%\\").find(c) != std::string_view::npos) needs = true;
    if (!needs) return std::string(text);
    std::string out = "'";
    for (const char c : text) {
        switch (c) {
            case '\'':
                out += "\\'";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "'";
}

}  // namespace arff
