#include "io/ReadBackCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <vector>

#include "core/DecimalCell.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/GenericLines.h"
#include "io/InfoLine.h"
#include "io/LineText.h"
#include "io/MarkLines.h"
#include "io/WrittenLines.h"

namespace {

using linetext::npos;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kShownText = 40;  // a longer cell text is cut in the message
constexpr std::size_t kWindow = 11;     // comment and end marks count within a line's first 11 characters

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool holds(std::string_view text, std::string_view mark) {
    return !mark.empty() && text.find(mark) != npos;
}

// The texts that the reader of a file looks for in its lines, and so in its cells.
struct Marks {
    std::vector<std::string> texts;  // non-empty, each once
    bool badSkipped = false;         // the mark readers skip a field "BAD"
    // For each byte: 0 nothing, 1 a byte of one of the texts, 2 a line end or the zero byte (a file
    // holding it is refused).
    std::array<unsigned char, 256> bytes = [] {
        std::array<unsigned char, 256> b{};
        b['\r'] = b['\n'] = b['\0'] = 2;
        return b;
    }();

    void add(std::string_view text) {
        if (text.empty() || std::find(texts.begin(), texts.end(), text) != texts.end()) return;
        texts.emplace_back(text);
        for (const unsigned char ch : text)
            if (bytes[ch] == 0) bytes[ch] = 1;
    }

    // What a cell's bytes tell: 0 it holds none of the texts' bytes, 1 it may hold a text, 2 it can never
    // be plain (empty, a line end, a "BAD" the reader skips).
    int look(std::string_view t) const {
        if (t.empty() || (badSkipped && t == txt::kBad)) return 2;
        unsigned char most = 0;
        for (const unsigned char ch : t) most = std::max(most, bytes[ch]);
        return most;
    }

    // The cell, between left and right in its line, is written so that none of the texts overlaps it.
    bool apart(std::string_view t, std::string_view left, std::string_view right) const {
        const std::string s = std::string(left) + std::string(t) + std::string(right);
        const std::size_t from = left.size(), to = left.size() + t.size();
        for (const std::string& m : texts)
            for (std::size_t at = s.find(m); at != npos && at < to; at = s.find(m, at + 1))
                if (at + m.size() > from) return false;
        return true;
    }
};

// Why a cell reads back otherwise, from what it holds; empty when nothing it holds tells.
std::string whyCell(std::string_view t, std::string_view separator, const Marks& marks, bool labelWord) {
    if (t.empty()) return txt::kWhyEmpty;
    if (t.find_first_of("\r\n") != npos) return txt::kWhyLineEnd;
    if (t.find('\0') != npos) return txt::kWhyZeroByte;
    if (marks.badSkipped && t == txt::kBad) return txt::kWhyBad;
    if (holds(t, separator)) return txt::kWhySeparator + quoted(separator);
    if (labelWord && holds(t, txt::kLabelWord)) return txt::kWhyLabel;
    for (const std::string& m : marks.texts)
        if (holds(t, m) && m != separator) return txt::kWhyMark + quoted(m);
    return {};
}

}  // namespace

// One way of writing the file (with the info line a file without a header may get, or without), followed
// through the reader block by block: the header and the first row set the reader up, each row is then held
// against what the reader makes of its line, and the end of the file comes last.
class ReadBackAttempt {
  public:
    ReadBackAttempt(const mDane& first, std::string_view info, std::string_view names, bool withInfo,
                    int fileRows)
        : fileRows_(fileRows), header_(WrittenLines(first).header(info, names, withInfo)) {
        begin(first);
    }
    ReadBackAttempt(const ReadBackAttempt&) = delete;
    ReadBackAttempt& operator=(const ReadBackAttempt&) = delete;

    void rows(const mDane& block, int firstRow, int from = 0);
    void end(const mDane& last);

    std::optional<ReadBackProblem> problem;

  private:
    struct ColumnPlain {
        std::vector<std::uint32_t> unplain;  // the pool's texts that are not plain, in order
        bool numbersPlain = false;           // of a column of numbers: every number's text is plain
    };

    void begin(const mDane& first);
    bool beginGeneric();
    bool beginMarks(bool stopMarkOnly);
    bool genericRow(int r, bool fast);
    bool marksRow(int r, bool fast);
    // The fields the reader gives row r's line against its cells (or, for a skeleton, against its one text
    // every).
    std::optional<ReadBackProblem> genericCells(int r, const std::string& line,
                                                const std::string* every = nullptr);
    std::optional<ReadBackProblem> markCells(int r, const std::string& line,
                                             const std::string* every = nullptr);
    void vectorsOf(std::string_view line, const std::function<void(std::string_view)>& each) const;

    // The rows of plain cells are checked through one line of their shape (skeleton); whether that is
    // sound for this layout.
    bool shapeHolds() const;
    std::string placeholder() const;
    bool plainRow(int r);
    // A cell's text (a column of numbers stays so).
    std::string cellText(int r, int c) const {
        char room[decimal::kLongestText];
        return std::string(lines_->cell(r, c, room));
    }
    bool plainText(int c, std::string_view t) const;
    void findUnplain(int c, ColumnPlain& known) const;
    // Some mark of passing_ stands anywhere in the line.
    bool passesOver(std::string_view line) const {
        for (const std::string& m : passing_)
            if (holds(line, m)) return true;
        return false;
    }
    std::size_t headBytes() const;
    // Row r's line holds no line end and no zero byte (fails otherwise).
    bool lineAlone(int r, std::string_view line) {
        const std::size_t e = line.find_first_of(std::string_view("\r\n\0", 3));
        if (e == npos) return true;
        fail(at(r, e, line[e] == '\0' ? txt::kWhyZeroByte : txt::kWhyLineEnd));
        return false;
    }

    void fail(ReadBackProblem p) {
        if (!problem) problem = std::move(p);
    }
    ReadBackProblem layout(std::string reason) const { return {-1, -1, {}, std::move(reason)}; }
    // The cell (or, failing one, the row) of the block where a text found at `at` in row r's line stands.
    ReadBackProblem at(int r, std::size_t at, std::string reason) const;
    // A cell of row r whose text differs from what the reader makes of it.
    ReadBackProblem differs(int r, int col, std::string_view read) const;
    // Row r's line is passed over, or ends the data: the one of the passing marks that makes it so.
    ReadBackProblem passedOver(int r, std::string_view line) const;

    int fileRows_;
    std::vector<std::string> header_;
    VectorReader reader_ = VectorReader::Generic;
    InfoLine info_;
    // The block being checked and its place in the file.
    const mDane* table_ = nullptr;
    std::unique_ptr<WrittenLines> lines_;
    int firstRow_ = 0;
    // The reader's rules. The generic reader's format follows its first data line.
    mFormat format_;
    std::unique_ptr<DataLines> data_;
    std::unique_ptr<GenericLines> generic_;
    std::unique_ptr<MarkLines> marks_;
    Marks texts_;                       // the texts the reader looks for
    std::vector<std::string> passing_;  // the marks that pass a line over, or end the data
    bool labelWord_ = false;            // "Etykieta" cuts a line
    bool shape_ = false;                // plain rows are checked through the skeleton
    bool shapeEnds_ = false;            // the skeleton's line ends the mark reader's reading
    bool headFixed_ = false;            // no mark that passes a line over stands in the skeleton's line
    std::string scratch_;
    std::vector<ColumnPlain> plainIds_;  // per column, once a row of the block asks
};

void ReadBackAttempt::begin(const mDane& first) {
    table_ = &first;
    lines_ = std::make_unique<WrittenLines>(first);
    if (lines_->oneLine() && (fileRows_ > 1 || !header_.empty())) return fail(layout(txt::kWhyOneLine));
    for (const std::string& h : header_)
        if (h.find('\0') != npos) return fail(layout(txt::kWhyHeaderZeroByte));
    const std::string line = header_.empty() ? lines_->line(0) : header_.front();
    if (header_.empty() && line.starts_with(kByteOrderMark)) return fail(at(0, 0, txt::kWhyByteOrderMark));
    info_ = readInfoLine(line, mFormat());
    reader_ = readerFor(info_);
    if (reader_ != VectorReader::Generic && header_.empty()) {
        // The reader takes the first row for its info line and passes it over.
        for (const std::string* word : {&txt::kInfoKnn, &txt::kInfoFsm, &txt::kInfoInf})
            if (const std::size_t w = line.find(*word); w != npos) return fail(at(0, w, txt::kWhyInfoWord));
        return fail(at(0, 0, txt::kWhyInfoWord));
    }
    const bool ready =
        reader_ == VectorReader::Generic ? beginGeneric() : beginMarks(reader_ == VectorReader::StopMark);
    if (ready) rows(first, 0, reader_ == VectorReader::Generic ? 1 : 0);
}

bool ReadBackAttempt::beginGeneric() {
    const mDane& table = *table_;
    format_ = info_.format;
    data_ = std::make_unique<DataLines>(format_);
    generic_ = std::make_unique<GenericLines>(format_, info_.type == FormatType::User);
    labelWord_ = true;
    passing_ = {txt::kCommentDefault, txt::kCommentHash, std::string(format_.comment.view()),
                txt::kEndMarkDefault, std::string(format_.endMark.view())};
    for (const std::string& line : header_)
        if (data_->next(line) != DataLines::Verdict::PassedOver) {
            fail(layout(txt::kWhyHeaderIsData + quoted(line)));
            return false;
        }
    // The first row sets the separator and the columns.
    const std::string first = lines_->line(0);
    if (!lineAlone(0, first)) return false;
    if (data_->next(first) != DataLines::Verdict::Data) {
        fail(passedOver(0, first));
        return false;
    }
    generic_->learn(first);
    for (std::string_view m :
         {std::string_view(generic_->separator()), table.format.separator.view(), format_.vecStart.view(),
          format_.vecStop.view(), std::string_view(txt::kLabelWord), std::string_view(txt::kCommentDefault),
          std::string_view(txt::kCommentHash), format_.comment.view(), std::string_view(txt::kEndMarkDefault),
          format_.endMark.view(), table.format.vecStart.view(), table.format.vecStop.view()})
        texts_.add(m);
    const std::string_view separator = table.format.separator.view();
    if (table.cols() > 1 && generic_->separator() != separator) {
        // The first row holds more of another separator than of its own.
        const std::string reason = txt::kWhySeparatorGuess + quoted(generic_->separator()) +
                                   txt::kWhySeparatorInstead + quoted(separator);
        for (int c = 0; c < table.cols(); ++c)
            if (holds(cellText(0, c), generic_->separator())) {
                fail(ReadBackProblem{0, c, cellText(0, c), reason, false});
                return false;
            }
        fail(ReadBackProblem{0, -1, {}, reason, false});
        return false;
    }
    // Labels are known by the label word only: others are read as one more column.
    if (generic_->cols() != table.cols() && lines_->hasLabels() &&
        !table.option.labelPrefix.view().starts_with(txt::kLabelWord)) {
        fail(layout(txt::kWhyLabelPrefix));
        return false;
    }
    if (auto p = genericCells(0, first)) {
        fail(std::move(*p));
        return false;
    }
    const std::string cell = placeholder();
    const std::string skeleton = lines_->skeleton(0, cell);
    shape_ = shapeHolds() && !genericCells(0, skeleton, &cell);
    headFixed_ = shape_ && !passesOver(skeleton);
    return true;
}

bool ReadBackAttempt::beginMarks(bool stopMarkOnly) {
    const mDane& table = *table_;
    if (info_.cols < table.cols() || info_.rows < fileRows_) {
        fail(layout(txt::kWhyAnnounced));
        return false;
    }
    marks_ = std::make_unique<MarkLines>(info_.format, info_.cols);
    const mFormat& f = info_.format;
    texts_.badSkipped = true;
    for (std::string_view m :
         {f.separator.view(), f.vecStart.view(), f.vecStop.view(), f.comment.view(), f.endMark.view(),
          table.format.separator.view(), table.format.vecStart.view(), table.format.vecStop.view()})
        texts_.add(m);
    if (stopMarkOnly)
        for (std::string_view m :
             {std::string_view(txt::kCommentDefault), std::string_view(txt::kCommentHash),
              std::string_view(txt::kEndMarkDefault)})
            texts_.add(m);
    labelWord_ = stopMarkOnly;
    passing_ = {std::string(f.comment.view())};
    for (std::size_t h = 1; h < header_.size(); ++h) {
        const std::string& line = header_[h];
        if (!stopMarkOnly && line.empty()) {
            fail(layout(txt::kWhyEmptyHeaderLine));
            return false;
        }
        if (stopMarkOnly ? marks_->isPassedOver(line) : marks_->isComment(line)) continue;
        int found = 0;
        vectorsOf(line, [&](std::string_view) { ++found; });
        if (found > 0) {
            fail(layout(txt::kWhyHeaderIsData + quoted(line)));
            return false;
        }
    }
    const std::string cell = placeholder();
    const std::string skeleton = lines_->skeleton(0, cell);
    shape_ = shapeHolds() && !markCells(0, skeleton, &cell);
    shapeEnds_ = marks_->endsReading(skeleton);
    headFixed_ = shape_ && !passesOver(skeleton) && !skeleton.empty();
    return true;
}

void ReadBackAttempt::vectorsOf(std::string_view line,
                                const std::function<void(std::string_view)>& each) const {
    if (reader_ == VectorReader::StopMark)
        marks_->forEachStopMarkedVector(line, each);
    else
        marks_->forEachMarkedVector(line, each);
}

void ReadBackAttempt::rows(const mDane& block, int firstRow, int from) {
    if (problem) return;
    if (table_ != &block || firstRow_ != firstRow) {
        table_ = &block;
        firstRow_ = firstRow;
        lines_ = std::make_unique<WrittenLines>(block, firstRow);
        plainIds_.clear();
    }
    for (int r = from; r < block.rows(); ++r) {
        // The first row of the file is checked in full.
        const bool fast = firstRow + r > 0 && shape_ && plainRow(r);
        if (!(reader_ == VectorReader::Generic ? genericRow(r, fast) : marksRow(r, fast))) return;
    }
}

// A row of plain cells in a layout whose lines hold no mark that passes a line over is a data line as its
// skeleton is: nothing about it is left to look at.
bool ReadBackAttempt::genericRow(int r, bool fast) {
    if (fast && headFixed_) return true;
    const std::string line = fast ? lines_->head(r, headBytes()) : lines_->line(r);
    if (!fast && !lineAlone(r, line)) return false;
    if (data_->next(line) != DataLines::Verdict::Data) {
        fail(passedOver(r, line));
        return false;
    }
    if (!fast)
        if (auto p = genericCells(r, line)) {
            fail(std::move(*p));
            return false;
        }
    return true;
}

bool ReadBackAttempt::marksRow(int r, bool fast) {
    const bool stopMarkOnly = reader_ == VectorReader::StopMark;
    if (fast && headFixed_ && (!shapeEnds_ || stopMarkOnly)) return true;
    const std::string line = fast ? lines_->head(r, headBytes()) : lines_->line(r);
    if (!fast && !lineAlone(r, line)) return false;
    if ((!stopMarkOnly && line.empty()) ||
        (stopMarkOnly ? marks_->isPassedOver(line) : marks_->isComment(line))) {
        fail(passedOver(r, line));
        return false;
    }
    if (!fast)
        if (auto p = markCells(r, line)) {
            fail(std::move(*p));
            return false;
        }
    // Past 0.8 of the rows, a line with the end mark ends the reading.
    const int row = firstRow_ + r;
    const bool last = row + 1 == fileRows_;
    if (!stopMarkOnly && !last && row + 1 > 0.8 * info_.rows &&
        (fast ? shapeEnds_ : marks_->endsReading(line))) {
        const std::size_t e = linetext::findMark(line, info_.format.endMark.view());
        fail(at(r, e == npos ? 0 : e, txt::kWhyEndMark + quoted(info_.format.endMark.view())));
        return false;
    }
    return true;
}

void ReadBackAttempt::end(const mDane& last) {
    if (problem || reader_ != VectorReader::Generic) return;
    if (const std::optional<std::string> footer = WrittenLines(last).footer())
        if (data_->next(*footer) == DataLines::Verdict::Data)
            fail(layout(txt::kWhyFooterIsData + quoted(*footer)));
}

// The reader's columns are the first row's; a line of fewer fields gets the missing mark.
std::optional<ReadBackProblem> ReadBackAttempt::genericCells(int r, const std::string& line,
                                                             const std::string* every) {
    const mDane& table = *table_;
    const std::string missing(mOption().missingMark.view());
    std::optional<ReadBackProblem> found;
    const int fields = generic_->forEachCell(line, missing, [&](int c, std::string_view f) {
        if (!found && (c >= table.cols() || f != (every ? *every : cellText(r, c))))
            found = c < table.cols() ? differs(r, c, f) : layout(txt::kWhyColumnsVary);
    });
    if (!found && (fields > table.cols() || generic_->cols() != table.cols()))
        found = differs(r, table.cols() - 1, {});
    return found;
}

// Exactly one vector, holding the row's cells; the fields it lacks get the missing mark.
std::optional<ReadBackProblem> ReadBackAttempt::markCells(int r, const std::string& line,
                                                          const std::string* every) {
    const mDane& table = *table_;
    const std::string missing(mOption().missingMark.view());
    std::vector<std::string> read;
    int vectors = 0;
    vectorsOf(line, [&](std::string_view vector) {
        if (vectors++ > 0) return;
        marks_->forEachField(vector, reader_ == VectorReader::StopMark, scratch_,
                             [&](int, std::string_view t) { read.emplace_back(t); });
    });
    if (vectors != 1) return differs(r, 0, {});
    for (int c = 0; c < table.cols(); ++c) {
        const std::string_view t =
            std::size_t(c) < read.size() ? std::string_view(read[std::size_t(c)]) : missing;
        if (t != (every ? *every : cellText(r, c))) return differs(r, c, t);
    }
    if (read.size() > std::size_t(table.cols())) return layout(txt::kWhyColumnsVary);
    return std::nullopt;
}

bool ReadBackAttempt::shapeHolds() const {
    const mDane& table = *table_;
    const std::string_view separator = table.format.separator.view();
    if (separator.empty()) return false;
    if (!table.format.endLine && !table.format.unixFormat) return false;  // lines after the first differ
    for (const std::string& m : texts_.texts) {
        if (lines_->hasLabels() && m.find_first_of("0123456789") != npos) return false;
        if (m == separator) continue;
        if (holds(m, separator) || holds(m, lines_->beforeFirst()) || holds(m, lines_->afterLast()))
            return false;
    }
    return true;
}

std::string ReadBackAttempt::placeholder() const {
    for (const char ch : std::string_view("xqzjwv"))
        if (!texts_.bytes[static_cast<unsigned char>(ch)]) return std::string(1, ch);
    for (int ch = 'A'; ch <= 'Z'; ++ch)
        if (!texts_.bytes[std::size_t(ch)] && ch != txt::kBad[0]) return std::string(1, char(ch));
    return "x";
}

std::size_t ReadBackAttempt::headBytes() const {
    std::size_t longest = 0;
    for (const std::string& m : texts_.texts) longest = std::max(longest, m.size());
    return kWindow + longest;
}

bool ReadBackAttempt::plainText(int c, std::string_view t) const {
    const mDane& table = *table_;
    const std::string_view separator = table.format.separator.view();
    const int look = texts_.look(t);
    if (look != 1) return look == 0;
    // In its line a cell stands between the marks or the separators; the reader cuts the vector with a
    // separator put before and after it.
    const std::string_view left = c == 0 ? lines_->beforeFirst() : separator;
    const std::string_view right = c + 1 == table.cols() ? lines_->afterLast() : separator;
    return texts_.apart(t, left, right) && texts_.apart(t, separator, separator);
}

// The texts of a column's pool stand one after another, each ended by a zero byte: each byte the marks hold
// is looked for through all of them at once, and only the texts where one stands are looked at one by one
// (with the empty texts, and "BAD" where the reader skips it).
void ReadBackAttempt::findUnplain(int c, ColumnPlain& known) const {
    const Column& column = table_->column(c);
    if (column.numeric()) {
        // Its numbers' texts hold the number characters only; its other texts are looked at row by row.
        known.numbersPlain = true;
        for (const char ch : Column::kNumberChars)
            if (texts_.bytes[static_cast<unsigned char>(ch)] != 0) known.numbersPlain = false;
        return;
    }
    const std::uint32_t n = std::uint32_t(column.poolSize());
    if (n == 0) return;
    const char* base = column.pool(0).data();
    const std::string_view pool(base, column.poolBytes());
    auto entryAt = [&](std::size_t offset) {
        std::uint32_t low = 0, high = n - 1;
        while (low < high) {
            const std::uint32_t mid = low + (high - low + 1) / 2;
            if (std::size_t(column.pool(mid).data() - base) <= offset)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    };
    auto look = [&](std::uint32_t id) {
        if (!plainText(c, column.pool(id))) known.unplain.push_back(id);
    };
    for (std::size_t at = 0; at < pool.size(); ++at) {
        const unsigned char ch = static_cast<unsigned char>(pool[at]);
        if (ch == 0 || texts_.bytes[ch] == 0) continue;  // a zero byte here ends a text
        const std::uint32_t id = entryAt(at);
        look(id);
        const std::string_view text = column.pool(id);
        at = std::size_t(text.data() - base) + text.size();  // the entry's zero byte
    }
    // Each text has its zero byte: more of them, and some text holds one.
    const bool zeroInside = std::size_t(std::count(pool.begin(), pool.end(), '\0')) != n;
    for (std::uint32_t id = 0; id < n; ++id) {
        const std::string_view text = column.pool(id);
        if (text.empty() || (texts_.badSkipped && text == txt::kBad) ||
            (zeroInside && text.find('\0') != npos))
            known.unplain.push_back(id);
    }
    std::sort(known.unplain.begin(), known.unplain.end());
    known.unplain.erase(std::unique(known.unplain.begin(), known.unplain.end()), known.unplain.end());
}

bool ReadBackAttempt::plainRow(int r) {
    const mDane& table = *table_;
    if (plainIds_.empty()) {
        plainIds_.resize(std::size_t(table.cols()));
        for (int c = 0; c < table.cols(); ++c) findUnplain(c, plainIds_[std::size_t(c)]);
    }
    for (int c = 0; c < table.cols(); ++c) {
        const Column& column = table.column(c);
        const ColumnPlain& known = plainIds_[std::size_t(c)];
        if (column.numeric()) {
            const std::uint32_t cell = column.numberCell(std::size_t(r));
            if (cell == Column::kUnset) return false;
            if (Column::isNumber(cell) ? !known.numbersPlain : !plainText(c, column.cellText(cell))) {
                if (!plainText(c, cellText(r, c))) return false;
            }
            continue;
        }
        const std::uint32_t id = column.id(std::size_t(r));
        if (id == Column::kUnset) return false;  // never assigned: written empty
        const std::vector<std::uint32_t>& unplain = known.unplain;
        if (!unplain.empty() && std::binary_search(unplain.begin(), unplain.end(), id)) return false;
    }
    return true;
}

ReadBackProblem ReadBackAttempt::at(int r, std::size_t position, std::string reason) const {
    const mDane& table = *table_;
    const std::vector<std::size_t> starts = lines_->cellStarts(r);
    for (int c = 0; c < table.cols(); ++c)
        if (position >= starts[std::size_t(c)] &&
            position < std::max(starts[std::size_t(c) + 1], starts[std::size_t(c)] + 1))
            return {firstRow_ + r, c, cellText(r, c), std::move(reason)};
    return {firstRow_ + r, -1, {}, std::move(reason)};
}

ReadBackProblem ReadBackAttempt::differs(int r, int col, std::string_view read) const {
    const std::string text = cellText(r, col);
    std::string why = whyCell(text, table_->format.separator.view(), texts_, labelWord_);
    if (why.empty()) why = txt::kWhyReadsAs + quoted(read);
    return {firstRow_ + r, col, std::string(text), std::move(why)};
}

ReadBackProblem ReadBackAttempt::passedOver(int r, std::string_view line) const {
    std::size_t first = npos;
    std::string_view mark;
    for (const std::string& m : passing_) {
        if (m.empty()) continue;
        const std::size_t found = line.substr(0, kWindow - 1 + m.size()).find(m);
        if (found < first) first = found, mark = m;
    }
    if (first == npos) return {firstRow_ + r, -1, {}, txt::kWhyLinePassedOver};
    return at(r, first, txt::kWhyLineMark + quoted(mark));
}

namespace {

// A cell as a message shows it: its beginning, a zero byte as "\0" (it would end the message).
std::string shown(std::string_view text) {
    std::string s;
    for (const char ch : text.substr(0, kShownText)) {
        if (ch == '\0')
            s += "\\0";
        else
            s += ch;
    }
    return text.size() <= kShownText ? s : s + "…";
}

// The problem of the attempt that gets further: none beats any, a cell beats the layout, a later row an
// earlier one.
bool further(const std::optional<ReadBackProblem>& a, const std::optional<ReadBackProblem>& b) {
    if (!b) return false;
    if (!a) return true;
    return a->row > b->row || (a->row == b->row && a->col > b->col);
}

}  // namespace

void heedReadBack(const std::optional<ReadBackProblem>& problem, bool forced,
                  std::vector<std::string>& warnings) {
    if (!problem) return;
    if (problem->refused && !forced) throw SaveRefused(problem->message());
    warnings.push_back(problem->message());
}

std::string ReadBackProblem::message() const {
    std::string head;
    if (row < 0)
        head = txt::kReadBackLayout;
    else if (col < 0)
        head = txt::kReadBackRow + std::to_string(row + 1);
    else
        head = txt::kReadBackCellRow + std::to_string(row + 1) + txt::kReadBackCellColumn +
               std::to_string(col + 1) + " (" + quoted(shown(text)) + ")";
    return head + txt::kReadBackWont + reason;
}

std::optional<ReadBackProblem> zeroByteProblem(const mDane& block, int firstRow) {
    if (firstRow == 0 && block.named())
        for (int c = 0; c < block.cols(); ++c)
            if (block.nameOrDefault(c).find('\0') != npos) return ReadBackProblem{-1, -1, {}, txt::kWhyHeaderZeroByte};
    for (int c = 0; c < block.cols(); ++c) {
        const Column& column = block.column(c);
        if (column.numeric()) {
            // Its numbers' texts hold the number characters only: its other texts are looked at.
            for (int r = 0; r < block.rows(); ++r) {
                const std::uint32_t cell = column.numberCell(std::size_t(r));
                if (cell == Column::kUnset || Column::isNumber(cell)) continue;
                const std::string_view t = column.cellText(cell);
                if (t.find('\0') != npos)
                    return ReadBackProblem{firstRow + r, c, std::string(t), txt::kWhyZeroByte};
            }
            continue;
        }
        // Each text of the pool has its zero byte: more of them, and some text holds one.
        const std::string_view pool = column.poolChars();
        if (std::size_t(std::count(pool.begin(), pool.end(), '\0')) == column.poolSize()) continue;
        for (int r = 0; r < block.rows(); ++r) {
            const std::string_view t = column.text(std::size_t(r));
            if (t.find('\0') != npos)
                return ReadBackProblem{firstRow + r, c, std::string(t), txt::kWhyZeroByte};
        }
    }
    return std::nullopt;
}

ReadBackCheck::ReadBackCheck(const mDane& table, std::string_view info, std::string_view names)
    : ReadBackCheck(table, info, names, table.rows()) {
    finish(table);
}

ReadBackCheck::ReadBackCheck(const mDane& firstBlock, std::string_view info, std::string_view names,
                             int fileRows) {
    if (!firstBlock.hasData() || firstBlock.rows() == 0 || firstBlock.cols() == 0) return;
    attempt_ = std::make_unique<ReadBackAttempt>(firstBlock, info, names, false, fileRows);
    // A user-defined layout without a header may give its file the info line that names its separator and
    // marks, where the comment mark keeps it from being read as data.
    const std::optional<ReadBackProblem>& found = attempt_->problem;
    if (!found || !found->refused || firstBlock.option.writeHeader ||
        firstBlock.option.formatType != FormatType::User || firstBlock.format.comment.view().empty())
        return;
    auto withInfo = std::make_unique<ReadBackAttempt>(firstBlock, info, names, true, fileRows);
    if (!further(withInfo->problem, found)) return;
    infoLineNeeded_ = true;
    attempt_ = std::move(withInfo);
}

ReadBackCheck::~ReadBackCheck() = default;

void ReadBackCheck::next(const mDane& block, int firstRow) {
    if (attempt_ && block.hasData()) attempt_->rows(block, firstRow);
}

void ReadBackCheck::finish(const mDane& lastBlock) {
    if (attempt_ && lastBlock.hasData()) attempt_->end(lastBlock);
}

const std::optional<ReadBackProblem>& ReadBackCheck::problem() const {
    static const std::optional<ReadBackProblem> none;
    return attempt_ ? attempt_->problem : none;
}
