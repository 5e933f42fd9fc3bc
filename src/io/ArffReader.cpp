/*
 * Reads an ARFF file in several passes over the same LineReader. readHeader parses the attribute
 * lines and counts the data lines. read then sizes a new table by that count, rewinds, skips the
 * header, splits each data line into fields_ through splitInstance (or splitSparse for a braced
 * line) and hands the fields to RowBlocks, and finally checks each nominal column against its
 * declared values. fields_ holds views into the current line or into scratch_, so they stay valid
 * only until the next split. lineOfRow rescans from the top to turn a table row back into a line
 * number for a message.
 */
#include "io/ArffReader.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "core/Messages.h"
#include "core/TextEncoding.h"
#include "core/TextMessage.h"
#include "io/ArffText.h"
#include "io/RowBlocks.h"

namespace {

// Cuts blanks and tabs from both ends: "  a b\t" gives "a b", and an all-blank text gives an empty
// view.
std::string_view trimmed(std::string_view s) {
    const std::size_t from = arff::skipBlanks(s, 0);
    std::size_t to = s.size();
    while (to > from && (s[to - 1] == ' ' || s[to - 1] == '\t')) --to;
    return s.substr(from, to - from);
}

// Empty lines, lines of only blanks and tabs, and lines whose first non-blank is "%" all count as
// comments, so every scan skips them alike.
bool isComment(std::string_view line) {
    const std::size_t at = arff::skipBlanks(line, 0);
    return at == line.size() || line[at] == '%';
}

// A value or a name of the file inside a message (Windows-1250): UTF-8 text is shown in its letters.
std::string shown(std::string_view bytes) {
    if (encoding::hasHighBytes(bytes) && encoding::isUtf8(bytes)) return cp1250::fromUtf8(bytes);
    return std::string(bytes);
}

// Characters that send a data line to the careful split: quotes, braces, comments.
bool plainLine(std::string_view line) {
    // A line without any of these is split at every comma alone, which is the fast path of
    // splitInstance.
    for (const char c : line)
        if (c == '\'' || c == '"' || c == '{' || c == '}' || c == '%') return false;
    return true;
}

}  // namespace

ArffReader::ArffReader(LineReader& lines, std::string fileName, std::unique_ptr<mDane>& table,
                       std::atomic<int>& progressPos, std::atomic<int>& progressMax)
    : lines_(lines),
      fileName_(std::move(fileName)),
      table_(table),
      progressPos_(progressPos),
      progressMax_(progressMax) {}

bool ArffReader::looksLikeArff(LineReader& lines) {
    lines.rewind();
    std::string_view line;
    bool arff = false;
    // Only the first non-comment line decides, and the scan gives up after 100000 comment lines.
    // The reader is rewound either way, so a real read starts at the top.
    for (int n = 0; n < 100000 && lines.next(line); ++n) {
        if (isComment(line)) continue;
        arff = arff::isKeyword(line.substr(arff::skipBlanks(line, 0)), "@relation");
        break;
    }
    lines.rewind();
    return arff;
}

void ArffReader::fail(std::int64_t line, const std::string& what) const {
    throw TextMessage(txt::kAnnouncedHead + fileName_ + txt::kCsvLine + std::to_string(line) + ": " + what);
}

std::int64_t ArffReader::readHeader() {
    lines_.rewind();
    lineNumber_ = 0;
    std::string_view line;
    bool data = false;
    // Every non-comment line up to "@data" must be "@relation" (accepted any number of times),
    // "@attribute" or "@data"; anything else stops the read. lineNumber_ ends on the "@data" line,
    // and read() uses that to skip the header.
    while (!data && lines_.next(line)) {
        ++lineNumber_;
        if (isComment(line)) continue;
        const std::string_view text = line.substr(arff::skipBlanks(line, 0));
        // 10 is the length of "@attribute", so readAttribute gets only the name and the type.
        if (arff::isKeyword(text, "@attribute"))
            readAttribute(text.substr(10));
        else if (arff::isKeyword(text, "@data"))
            data = true;
        else if (!arff::isKeyword(text, "@relation"))
            fail(lineNumber_, txt::kArffUnknownLine);
    }
    if (!data) throw TextMessage(txt::kAnnouncedHead + fileName_ + txt::kArffNoData);
    if (attributes_.empty()) throw TextMessage(txt::kAnnouncedHead + fileName_ + txt::kArffNoAttributes);
    std::int64_t count = 0;
    while (lines_.next(line)) count += !isComment(line);
    return count;
}

void ArffReader::readAttribute(std::string_view line) {
    Attribute a;
    std::size_t at = 0;
    bool quoted = false;
    // An unquoted name stops at "{", so in "color{red,blue}" the name is "color" and the braces
    // follow.
    if (!arff::token(line, at, "{", a.name, quoted)) fail(lineNumber_, txt::kArffOpenQuote);
    at = arff::skipBlanks(line, at);
    const std::string_view rest = trimmed(line.substr(at));
    // rest begins at line[at], so when it opens with a brace the values start at at + 1.
    if (!rest.empty() && rest[0] == '{') {
        a.kind = Kind::Nominal;
        readNominalValues(line, at + 1, a);
    } else {
        // Only the first word counts, lowercased: "REAL" is numeric, and the format written after
        // "date" is ignored.
        std::string type(rest.substr(0, rest.find_first_of(" \t")));
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (type == "numeric" || type == "real" || type == "integer")
            a.kind = Kind::Numeric;
        else if (type == "string")
            a.kind = Kind::String;
        else if (type == "date")
            a.kind = Kind::Date;
        else
            fail(lineNumber_, txt::kArffUnknownType + shown(rest) + txt::kQuoteClose);
    }
    attributes_.push_back(std::move(a));
}

void ArffReader::readNominalValues(std::string_view line, std::size_t at, Attribute& a) {
    for (;;) {
        at = arff::skipBlanks(line, at);
        // An empty list "{}" ends at once with no values.
        if (at < line.size() && line[at] == '}') return;
        bool quoted = false;
        if (at < line.size() && (line[at] == '\'' || line[at] == '"')) {
            if (!arff::token(line, at, "", token_, quoted)) fail(lineNumber_, txt::kArffOpenQuote);
        } else {
            // An unquoted value runs to the next comma or brace. With neither, end is the line's
            // end, and nextInBraces then refuses the open brace.
            const std::size_t end = std::min(line.find_first_of(",}", at), line.size());
            token_.assign(trimmed(line.substr(at, end - at)));
            at = end;
        }
        // A repeated value is kept once, in the place of its first declaration; declared answers
        // the membership checks made later.
        if (a.declared.insert(token_).second) a.values.push_back(token_);
        if (!nextInBraces(line, at)) return;
    }
}

// After an item of a list in braces: true past a comma (another item follows), false at the closing brace;
// anything else is refused.
bool ArffReader::nextInBraces(std::string_view line, std::size_t& at) const {
    at = arff::skipBlanks(line, at);
    if (at < line.size() && line[at] == ',') return ++at, true;
    if (at < line.size() && line[at] == '}') return false;
    fail(lineNumber_, txt::kArffOpenBrace);
}

// Values are cut at commas and trimmed; a quoted value is unquoted; "%" outside quotes ends the line. An
// instance weight ("{w}") after the last value is passed over.
void ArffReader::splitInstance(std::string_view line) {
    fields_.clear();
    // The fast path applies when there is no quote, brace or "%", so every comma separates. "1,
    // 2,3" gives "1", "2", "3", and a trailing comma gives an empty last field.
    if (plainLine(line)) {
        for (std::size_t from = 0;;) {
            const std::size_t at = line.find(',', from);
            fields_.push_back(trimmed(
                line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
            if (at == std::string_view::npos) return;
            from = at + 1;
        }
    }
    const std::size_t start = arff::skipBlanks(line, 0);
    // A line opening with a brace is sparse, and the brace is cut off before splitSparse sees the
    // line.
    if (start < line.size() && line[start] == '{') return splitSparse(line.substr(start + 1));
    scratch_.clear();
    scratch_.reserve(line.size());  // the views into it stay valid: it never grows past this
    std::size_t at = 0;
    for (;;) {
        at = arff::skipBlanks(line, at);
        if (at < line.size() && line[at] == '{') return;  // an instance weight
        if (at < line.size() && (line[at] == '\'' || line[at] == '"')) {
            bool quoted = false;
            if (!arff::token(line, at, "", token_, quoted)) fail(lineNumber_, txt::kArffOpenQuote);
            scratch_.push_back(token_);
            fields_.emplace_back(scratch_.back());
            at = arff::skipBlanks(line, at);
        } else {
            // An unquoted value stops at a comma or at "%", which starts a comment.
            const std::size_t end = std::min(line.find_first_of(",%", at), line.size());
            fields_.push_back(trimmed(line.substr(at, end - at)));
            at = end;
        }
        // Only a comma may follow a value. "a b" is one field, since blanks belong to the unquoted
        // run, but "'a' b" is refused.
        if (at >= line.size() || line[at] == '%') return;
        if (line[at] != ',') fail(lineNumber_, txt::kArffExpectedComma);
        ++at;
    }
}

void ArffReader::splitSparse(std::string_view line) {
    const std::size_t cols = attributes_.size();
    scratch_.clear();
    // Room is reserved for one more quoted value than there are columns. The capacity check before
    // each push keeps scratch_ from reallocating, which would leave the views in fields_ dangling.
    scratch_.reserve(cols + 1);
    // Every column starts at its default, the first declared value of a nominal attribute or "0"
    // otherwise. The pairs then overwrite single cells, and a repeated index keeps its last value.
    for (const Attribute& a : attributes_)
        fields_.push_back(a.kind == Kind::Nominal && !a.values.empty() ? std::string_view(a.values[0])
                                                                       : std::string_view("0"));
    std::size_t at = 0;
    for (;;) {
        at = arff::skipBlanks(line, at);
        if (at < line.size() && line[at] == '}') return;
        std::size_t index = 0;
        // The index is 0-based and must name a column, so "{3 x}" in a file with three attributes
        // is refused.
        const auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), index);
        if (ec != std::errc() || index >= cols) fail(lineNumber_, txt::kArffBadIndex);
        at = arff::skipBlanks(line, std::size_t(end - line.data()));
        if (at < line.size() && (line[at] == '\'' || line[at] == '"')) {
            bool quoted = false;
            if (!arff::token(line, at, "", token_, quoted)) fail(lineNumber_, txt::kArffOpenQuote);
            if (scratch_.size() == scratch_.capacity()) fail(lineNumber_, txt::kArffBadIndex);
            scratch_.push_back(token_);
            fields_[index] = scratch_.back();
        } else {
            const std::size_t stop = std::min(line.find_first_of(",}", at), line.size());
            fields_[index] = trimmed(line.substr(at, stop - at));
            at = stop;
        }
        if (!nextInBraces(line, at)) return;
    }
}

std::int64_t ArffReader::lineOfRow(int row) {
    lines_.rewind();
    std::string_view line;
    std::int64_t number = 0;
    bool data = false;
    // seen counts non-comment data lines from -1, so row 0 stops on the first one after "@data".
    // The returned number counts comment lines too.
    int seen = -1;
    while (lines_.next(line)) {
        ++number;
        if (isComment(line)) continue;
        if (!data) {
            data = arff::isKeyword(line.substr(arff::skipBlanks(line, 0)), "@data");
            continue;
        }
        if (++seen == row) break;
    }
    return number;
}

// A dictionary column is looked at through its distinct texts.
void ArffReader::checkNominal(const mDane& table, int col) {
    const Attribute& a = attributes_[std::size_t(col)];
    const Column& c = table.column(col);
    auto undeclared = [&](std::string_view t) { return t != "?" && !a.declared.count(std::string(t)); };
    auto refuse = [&](std::size_t row) {
        fail(lineOfRow(int(row)), txt::kArffUndeclared + shown(c.text(row)) + txt::kArffUndeclaredOf +
                                      shown(a.name) + txt::kQuoteClose);
    };
    // A column without a dictionary is checked cell by cell, and "?" is never refused.
    if (!c.isDictionary()) {
        for (std::size_t r = 0; r < c.size(); ++r)
            if (undeclared(c.text(r))) refuse(r);
        return;
    }
    // With a dictionary, each distinct text is checked once. Rows are read only when some text is
    // undeclared, and the first such assigned row is refused.
    std::vector<unsigned char> bad(c.poolSize(), 0);
    bool any = false;
    for (std::uint32_t id = 0; id < c.poolSize(); ++id) any |= bad[id] = undeclared(c.pool(id));
    if (!any) return;
    for (std::size_t r = 0; r < c.size(); ++r)
        if (c.assigned(r) && bad[c.id(r)]) refuse(r);
}

void ArffReader::read() {
    // Progress shows half done while the header is read. The maximum then grows by the line count,
    // and each split line adds one.
    progressMax_ = 100;
    progressPos_ = 50;
    const std::int64_t count = readHeader();
    // The table's row count is an int, so more data lines than INT_MAX cannot be held.
    if (count > INT_MAX) throw TextMessage(txt::kTableNoMemory);
    const int cols = int(attributes_.size());
    auto fresh = std::make_unique<mDane>(int(count), cols);
    fresh->format = namedFormat(FormatType::Arff).format();
    fresh->option.formatType = FormatType::Arff;
    fresh->option.writeHeader = 0;
    for (const Attribute& a : attributes_) flags_.push_back(a.kind == Kind::Numeric ? 1 : 0);
    progressMax_ += int(count);

    // Back to the data: past the header again.
    lines_.rewind();
    std::string_view line;
    // Skips exactly the lines readHeader consumed, up to and including "@data".
    std::int64_t headerLines = lineNumber_;
    lineNumber_ = 0;
    while (lineNumber_ < headerLines && lines_.next(line)) ++lineNumber_;
    if (fresh->hasData()) {
        RowBlocks blocks(*fresh);
        int row = 0;
        while (lines_.next(line)) {
            ++lineNumber_;
            if (isComment(line)) continue;
            splitInstance(line);
            // Every line must give one value for each attribute; for example, "1,2" with three
            // attributes is refused. Sparse lines always pass, because splitSparse fills every
            // column.
            if (fields_.size() != std::size_t(cols))
                fail(lineNumber_, txt::kArffValueCount + std::to_string(fields_.size()) +
                                      txt::kArffValueCountOf + std::to_string(cols));
            progressPos_.fetch_add(1, std::memory_order_relaxed);
            blocks.add(row++, line.size(), [&](auto put) {
                for (const std::string_view f : fields_) put(f);
            });
        }
        blocks.finish();
        // The nominal checks run on the filled table after finish. A refusal throws before table_
        // is touched, so the caller keeps its old table.
        for (int c = 0; c < cols; ++c)
            if (attributes_[std::size_t(c)].kind == Kind::Nominal) checkNominal(*fresh, c);
    }
    std::vector<std::string> names;
    // The names are moved out of attributes_, which needs them no longer.
    for (Attribute& a : attributes_) names.push_back(std::move(a.name));
    fresh->setNames(std::move(names));
    table_ = std::move(fresh);
    // Ends the progress at its maximum, whatever count it reached.
    progressPos_ = progressMax_.load();
}
