/*
 * Implements the tab-separated line form. escapeField and LineWriter build lines into one string;
 * LineCursor walks a borrowed text_ line by line, splits each line into unescaped fields and turns
 * fields into checked numbers or words, throwing TextMessage through fail or failFile on anything
 * that does not fit. The cursor holds only a view, so the text must outlive it. at_ is the offset
 * of the next raw line, and number_ counts the raw lines taken so far, comments and empty lines
 * included; that count is the line number every message reports.
 */
#include "dataset/EncodingLines.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "core/TextMessage.h"
#include "dataset/EncodingMessages.h"

// Only the backslash and control bytes are rewritten; bytes from 0x80 up pass unchanged, so
// Windows-1250 text keeps its bytes.
std::string escapeField(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

LineWriter& LineWriter::line(std::string_view key, std::initializer_list<std::string_view> fields) {
    // The key is written unescaped, so it must hold no tab, line feed or backslash. Each field,
    // even an empty one, adds a tab, so a line with no fields is the bare key.
    text_ += key;
    for (std::string_view f : fields) (text_ += '\t') += escapeField(f);
    text_ += '\n';
    return *this;
}

LineWriter& LineWriter::line(std::string_view key, const std::vector<std::string>& fields) {
    text_ += key;
    for (const std::string& f : fields) (text_ += '\t') += escapeField(f);
    text_ += '\n';
    return *this;
}

LineWriter& LineWriter::comment(std::string_view text) {
    ((text_ += "# ") += text) += '\n';
    return *this;
}

LineCursor::LineCursor(std::string_view text, std::string fileName, std::string head)
    : text_(text),
      fileName_(std::move(fileName)),
      head_(head.empty() ? txt::kEncodingFileHead : std::move(head)) {}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lowercase digits are accepted on reading even though escapeField writes only uppercase.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool unescapeField(std::string_view field, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end of the field reads as '\0', which matches no escape and so
        // makes the field fail.
        const char e = i + 1 < field.size() ? field[++i] : '\0';
        if (e == '\\') {
            out += '\\';
        } else if (e == 't') {
            out += '\t';
        } else if (e == 'n') {
            out += '\n';
        } else if (e == 'r') {
            out += '\r';
        } else if (e == 'x' && i + 2 < field.size() && hexDigit(field[i + 1]) >= 0 &&
                   hexDigit(field[i + 2]) >= 0) {
            out += char(hexDigit(field[i + 1]) * 16 + hexDigit(field[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool LineCursor::next() {
    std::string_view line;
    while (nextRaw(line)) {
        // Empty and '#' lines are skipped here but still counted by nextRaw, so later messages
        // keep the true line number.
        if (line.empty() || line.front() == '#') continue;
        fields_.clear();
        // A line without a tab gives one field, the key; a trailing tab gives an empty last field.
        // fields_ is never empty after a true return, which key() and fieldCount() rely on.
        for (std::size_t at = 0;;) {
            std::size_t end = line.find('\t', at);
            if (end == std::string_view::npos) end = line.size();
            fields_.emplace_back();
            if (!unescapeField(line.substr(at, end - at), fields_.back()))
                fail(txt::kEncodingBadEscape + std::string(line) + txt::kEncodingQuote);
            if (end == line.size()) break;
            at = end + 1;
        }
        return true;
    }
    return false;
}

bool LineCursor::nextRaw(std::string_view& line) {
    // When the text ends with a line feed, at_ lands exactly on its size and no empty line is made
    // up after it. After a last line without one, at_ is one past the size, which the >= test also
    // covers.
    if (at_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    // Only one carriage return before the line feed is removed, so CRLF files read like LF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

void LineCursor::expect(std::string_view key, std::size_t fields) {
    // Running out of lines before the expected key is reported for the whole file, without a line
    // number.
    if (!next()) failFile(txt::kEncodingTruncated);
    if (this->key() != key) fail(txt::kEncodingExpected + std::string(key) + txt::kEncodingQuote);
    expectFields(fields);
}

void LineCursor::expectFields(std::size_t fields) const {
    if (fieldCount() != fields) fail(txt::kEncodingFields + key() + txt::kEncodingQuote);
}

int LineCursor::integer(std::size_t i, long long low, long long high) const {
    const std::string& f = field(i);
    long long v = 0;
    // from_chars accepts no leading '+' or spaces, and the end check refuses trailing characters,
    // so "12x" and " 12" both fail as not numbers.
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (f.empty() || ec != std::errc() || end != f.data() + f.size())
        fail(txt::kEncodingBadNumber + f + txt::kEncodingQuote);
    // The range is checked on the long long before narrowing, so callers must pass bounds that fit
    // in an int.
    if (v < low || v > high) fail(txt::kEncodingBadValue + f + txt::kEncodingQuote);
    return int(v);
}

float LineCursor::real(std::size_t i) const {
    const std::string& f = field(i);
    float v = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (f.empty() || ec != std::errc() || end != f.data() + f.size())
        fail(txt::kEncodingBadNumber + f + txt::kEncodingQuote);
    return v;
}

// The index follows the order of words: with {"missing", "error", "part"}, the field "error"
// returns 1.
int LineCursor::word(std::size_t i, std::initializer_list<std::string_view> words) const {
    int k = 0;
    for (std::string_view w : words) {
        if (field(i) == w) return k;
        ++k;
    }
    fail(txt::kEncodingBadValue + field(i) + txt::kEncodingQuote);
}

void LineCursor::fail(const std::string& what) const {
    // number_ is the number of the last raw line read, so it points at the line that is failing
    // only when the failure comes right after next.
    throw TextMessage(head_ + fileName_ + txt::kEncodingLine + std::to_string(number_) + ": " + what);
}

void LineCursor::failFile(const std::string& what) const {
    throw TextMessage(head_ + fileName_ + what);
}

std::string_view unseenWord(UnseenPolicy p) {
    switch (p) {
        case UnseenPolicy::Missing:
            return "missing";
        case UnseenPolicy::Error:
            return "error";
        case UnseenPolicy::AsTransformed:
            // AsTransformed, and any value outside the named cases, is written as "part".
            break;
    }
    return "part";
}

std::string realText(float v) {
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back to the same float; 64 bytes
    // is ample for any float.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

std::string readEncodingText(const std::string& fileName) {
    // Binary mode keeps carriage returns, which nextRaw then strips, so the bytes read match the
    // text on disk.
    std::ifstream in(fileName, std::ios::binary);
    if (!in.is_open()) throw TextMessage(txt::kEncodingFileHead + fileName + txt::kEncodingCannotRead);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() after the read turns an input error during reading into the same cannot-read message.
    if (in.bad()) throw TextMessage(txt::kEncodingFileHead + fileName + txt::kEncodingCannotRead);
    return text;
}
