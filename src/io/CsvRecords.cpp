/*
 * Cuts a LineReader's lines into CSV records. CsvRecords takes each non-blank line: a line without
 * a double quote is split at the separator into views of the line itself, and a line with one goes
 * to CsvFields. CsvFields copies the field characters into one buffer and is fed the following
 * lines, with their line ends, while a quoted field stays open. detectCsvSeparator and csvFields
 * look at one line alone.
 */
#include "io/CsvRecords.h"

#include <cstring>

#include "core/Messages.h"
#include "core/TextMessage.h"

void CsvFields::clear() {
    chars_.clear();
    starts_.assign(1, 0);
    inQuotes_ = false;
    atFieldStart_ = true;
}

// With a comma, x,"a""b",y leaves chars_ as xa"by and starts_ as 0, 1, 4, so the fields are x, a"b
// and y; a closing quote leaves atFieldStart_ false, so a quote right after it is kept as text.
bool CsvFields::addLine(std::string_view line, char separator) {
    // A CsvFields that was never cleared has no starts yet, and its first field begins at offset
    // 0.
    if (starts_.empty()) starts_.push_back(0);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes_) {
            if (c != '"') {
                chars_ += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                chars_ += '"';
                ++i;
            } else {
                inQuotes_ = false;
            }
        } else if (c == separator) {
            starts_.push_back(chars_.size());
            atFieldStart_ = true;
        } else if (c == '"' && atFieldStart_) {
            inQuotes_ = true;
            atFieldStart_ = false;
        } else {
            chars_ += c;
            atFieldStart_ = false;
        }
    }
    return !inQuotes_;
}

const std::vector<std::string_view>& CsvFields::views() {
    views_.clear();
    for (std::size_t k = 0; k < starts_.size(); ++k) {
        // Field k runs to the next field's start, and the last runs to the end of chars_; the
        // views point into chars_ and go stale when it grows.
        const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : chars_.size();
        views_.emplace_back(chars_.data() + starts_[k], end - starts_[k]);
    }
    return views_;
}

char detectCsvSeparator(std::string_view line) {
    std::size_t counts[3] = {0, 0, 0};
    constexpr char kCandidates[3] = {',', ';', '\t'};
    bool quoted = false, atStart = true;
    for (const char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;  // a doubled quote closes and opens again
            continue;
        }
        if (c == '"' && atStart) {
            quoted = true;
            continue;
        }
        atStart = false;
        for (std::size_t k = 0; k < 3; ++k)
            if (c == kCandidates[k]) ++counts[k], atStart = true;
    }
    // Only a strictly larger count replaces the best, so a tie goes to the earlier candidate; for
    // a;b;"c,d" the counts are 0, 2, 0 and ';' wins.
    std::size_t best = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (counts[k] > counts[best]) best = k;
    return kCandidates[best];
}

std::vector<std::string> csvFields(std::string_view line, char separator) {
    CsvFields fields;
    fields.clear();
    // The result is not looked at: a quote left open keeps the rest of the line in the last field.
    fields.addLine(line, separator);
    std::vector<std::string> out;
    for (const std::string_view f : fields.views()) out.emplace_back(f);
    return out;
}

CsvRecords::CsvRecords(LineReader& lines, char separator, std::string fileName)
    : lines_(lines), separator_(separator), fileName_(std::move(fileName)) {}

bool CsvRecords::nextLine(std::string_view& line) {
    do {
        if (!lines_.next(line)) return false;
        ++lineNumber_;
    } while (line.empty());
    // Blank lines are counted in lineNumber_ but hold no record: after two blank lines the
    // record's line is 3.
    recordLine_ = lineNumber_;
    recordStart_ = lines_.lineStart();
    return true;
}

bool CsvRecords::skip() {
    std::string_view line;
    if (!nextLine(line)) return false;
    // A quoted field may run over line ends, so its continuation lines are consumed here and the
    // next record starts in the right place.
    if (std::memchr(line.data(), '"', line.size()) != nullptr) quotedRecord(line);
    return true;
}

bool CsvRecords::next(const std::vector<std::string_view>*& fields, std::size_t& bytes) {
    std::string_view line;
    if (!nextLine(line)) return false;
    if (std::memchr(line.data(), '"', line.size()) == nullptr) {
        // No quote: the fields are the line's own pieces.
        plain_.clear();
        for (std::size_t from = 0;;) {
            const std::size_t at = line.find(separator_, from);
            if (at == std::string_view::npos) {
                plain_.push_back(line.substr(from));
                break;
            }
            plain_.push_back(line.substr(from, at - from));
            from = at + 1;
        }
        fields = &plain_;
        bytes = line.size();
        return true;
    }
    quotedRecord(line);
    fields = &fields_.views();
    bytes = fields_.bytes();
    return true;
}

void CsvRecords::quotedRecord(std::string_view line) {
    fields_.clear();
    while (!fields_.addLine(line, separator_)) {
        // The end of the line just added is taken before next moves on. At the end of the file, a
        // last line without a line end means the quote never closes, and the message names the
        // record's first line.
        std::string_view end = lines_.lineEnd();
        if (!lines_.next(line)) {
            if (end.empty())
                throw TextMessage(txt::kCsvOpenQuoteHead + fileName_ + txt::kCsvLine +
                                  std::to_string(recordLine_) + txt::kCsvOpenQuoteTail);
            line = std::string_view();
        }
        // A CR LF break is kept as both bytes in the field.
        if (lines_.previousEndWasCrLf()) end = "\r\n";
        fields_.addLineEnd(end);
        ++lineNumber_;
    }
}
