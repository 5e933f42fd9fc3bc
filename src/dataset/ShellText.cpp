/*
 * Turns any bytes into pieces of a POSIX shell script: one quoted word, a printf format that
 * writes the bytes back, the text of a comment line, and a check whether a text may stand in the
 * script unchanged. The byte tests bare and control are shared by these functions, and nothing
 * keeps state between calls.
 */
#include "dataset/ShellText.h"

#include <algorithm>

#include "core/TextEncoding.h"

namespace shell {

namespace {

bool bare(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+=:,@%").find(char(c)) != std::string_view::npos;
}

bool control(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

std::string quoted(std::string_view text) {
    // An empty text fails the first test and takes the quoted branch, so it still becomes one
    // word, ''.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return bare(c); }))
        return std::string(text);
    std::string out = "'";
    for (char c : text) {
        // A single-quoted word cannot hold a quote, so the word is closed, an escaped quote
        // follows and the word reopens: it's becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out += '\'';
}

bool readable(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), [](char c) { return control(static_cast<unsigned char>(c)); }))
        return false;
    // Bytes from 128 on pass only when the whole text is valid UTF-8.
    return !encoding::hasHighBytes(text) || encoding::isUtf8(text);
}

std::string printfFormat(std::string_view bytes) {
    const bool utf8 = encoding::isUtf8(bytes);
    std::string out = "'";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        const auto c = static_cast<unsigned char>(ch);
        // A format that begins with "-" would be taken for an option of printf.
        const bool dash = i == 0 && ch == '-';
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '%') {
            out += "%%";
        } else if (control(c) || ch == '\'' || dash || (c >= 0x80 && !utf8)) {
            // Three octal digits come from the byte's top two bits, middle three and low three:
            // the quote 0x27 gives \047.
            const char octal[] = {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)), char('0' + (c & 7)),
                                  0};
            out += octal;
        } else {
            out += ch;
        }
    }
    return out += '\'';
}

std::string commentText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (control(static_cast<unsigned char>(c))) c = '?';
    return out;
}

}  // namespace shell
