#include "io/ReadBackCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <vector>

#include "core/Messages.h"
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
    std::array<bool, 256> bytes{};   // the bytes of the texts

    void add(std::string_view text) {
        if (text.empty() || std::find(texts.begin(), texts.end(), text) != texts.end()) return;
        texts.emplace_back(text);
        for (const unsigned char ch : text) bytes[ch] = true;
    }

    // The cell, between left and right in its line, is written so that none of the texts overlaps it and
    // the reader keeps it as it is.
    bool plain(std::string_view t, std::string_view left, std::string_view right) const {
        if (t.empty() || (badSkipped && t == txt::kBad)) return false;
        bool special = false;
        for (const unsigned char ch : t) {
            if (ch == '\r' || ch == '\n') return false;
            special = special || bytes[ch];
        }
        if (!special) return true;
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
    if (marks.badSkipped && t == txt::kBad) return txt::kWhyBad;
    if (holds(t, separator)) return txt::kWhySeparator + quoted(separator);
    if (labelWord && holds(t, txt::kLabelWord)) return txt::kWhyLabel;
    for (const std::string& m : marks.texts)
        if (holds(t, m) && m != separator) return txt::kWhyMark + quoted(m);
    return {};
}

class Attempt {
  public:
    Attempt(const mDane& table, const WrittenLines& lines, std::string_view info, bool withInfo)
        : table_(table), lines_(lines), header_(lines.header(info, withInfo)) {}

    std::optional<ReadBackProblem> run();

  private:
    std::optional<ReadBackProblem> generic(const InfoLine& info);
    std::optional<ReadBackProblem> marks(const InfoLine& info, bool stopMarkOnly);
    std::optional<ReadBackProblem> announced(const InfoLine& info) const;

    // The rows of plain cells are checked through one line of their shape (skeleton); the answer is whether
    // that is sound for this layout.
    bool shapeHolds(const Marks& marks) const;
    std::string placeholder(const Marks& marks) const;
    bool plainRow(int r, const Marks& marks);
    std::size_t headBytes(const Marks& marks) const;

    ReadBackProblem layout(std::string reason) const { return {-1, -1, {}, std::move(reason)}; }
    // The cell (or, failing one, the row) where a text found at `at` in row r's line stands.
    ReadBackProblem at(int r, std::size_t at, std::string reason) const;
    // The first cell of row r whose text differs from what the reader makes of it.
    ReadBackProblem differs(int r, int col, std::string_view read, const Marks& marks, bool labelWord) const;
    // Row r's line is passed over, or ends the data: the one of the marks that makes it so.
    ReadBackProblem passedOver(int r, std::string_view line, const std::vector<std::string>& marks) const;

    const mDane& table_;
    const WrittenLines& lines_;
    std::vector<std::string> header_;
    std::vector<std::vector<signed char>> plainIds_;  // per dictionary column and pool entry: -1 not known
};

std::optional<ReadBackProblem> Attempt::run() {
    if (lines_.oneLine() && (table_.rows() > 1 || !header_.empty())) return layout(txt::kWhyOneLine);
    const std::string first = header_.empty() ? lines_.line(0) : header_.front();
    if (header_.empty() && first.starts_with(kByteOrderMark)) return at(0, 0, txt::kWhyByteOrderMark);
    const InfoLine info = readInfoLine(first, mFormat());
    const VectorReader reader = readerFor(info);
    if (reader != VectorReader::Generic && header_.empty()) {
        // The reader takes the first row for its info line and passes it over.
        for (const std::string* word : {&txt::kInfoKnn, &txt::kInfoFsm, &txt::kInfoInf})
            if (const std::size_t w = first.find(*word); w != npos) return at(0, w, txt::kWhyInfoWord);
        return at(0, 0, txt::kWhyInfoWord);
    }
    switch (reader) {
        case VectorReader::Marks:
            return marks(info, false);
        case VectorReader::StopMark:
            return marks(info, true);
        case VectorReader::Generic:
            break;
    }
    return generic(info);
}

std::optional<ReadBackProblem> Attempt::announced(const InfoLine& info) const {
    if (info.cols < table_.cols() || info.rows < table_.rows()) return layout(txt::kWhyAnnounced);
    return std::nullopt;
}

std::optional<ReadBackProblem> Attempt::generic(const InfoLine& info) {
    mFormat format = info.format;
    DataLines data(format);
    GenericLines rules(format, info.type == FormatType::User);
    for (const std::string& line : header_)
        if (data.next(line) != DataLines::Verdict::PassedOver)
            return layout(txt::kWhyHeaderIsData + quoted(line));

    // The first row sets the separator and the columns.
    const std::string first = lines_.line(0);
    const std::vector<std::string> passing = {txt::kCommentDefault, txt::kCommentHash,
                                              std::string(format.comment.view()), txt::kEndMarkDefault,
                                              std::string(format.endMark.view())};
    if (data.next(first) != DataLines::Verdict::Data) return passedOver(0, first, passing);
    rules.learn(first);
    Marks marks;
    for (std::string_view m :
         {std::string_view(rules.separator()), table_.format.separator.view(), format.vecStart.view(),
          format.vecStop.view(), std::string_view(txt::kLabelWord), std::string_view(txt::kCommentDefault),
          std::string_view(txt::kCommentHash), format.comment.view(), std::string_view(txt::kEndMarkDefault),
          format.endMark.view(), table_.format.vecStart.view(), table_.format.vecStop.view()})
        marks.add(m);
    const std::string_view separator = table_.format.separator.view();
    if (table_.cols() > 1 && rules.separator() != separator) {
        // The first row holds more of another separator than of its own.
        const std::string reason = txt::kWhySeparatorGuess + quoted(rules.separator()) +
                                   txt::kWhySeparatorInstead + quoted(separator);
        for (int c = 0; c < table_.cols(); ++c)
            if (holds(table_.text(0, c), rules.separator()))
                return ReadBackProblem{0, c, std::string(table_.text(0, c)), reason, false};
        return ReadBackProblem{0, -1, {}, reason, false};
    }
    // Labels are known by the label word only: others are read as one more column.
    if (rules.cols() != table_.cols() && lines_.hasLabels() &&
        !table_.option.labelPrefix.view().starts_with(txt::kLabelWord))
        return layout(txt::kWhyLabelPrefix);
    // The reader's columns are the first row's; a line of fewer fields gets the missing mark.
    const std::string missing(mOption().missingMark.view());
    auto cellsOf = [&](int r, const std::string& line) -> std::optional<ReadBackProblem> {
        std::optional<ReadBackProblem> found;
        const int fields = rules.forEachCell(line, missing, [&](int c, std::string_view f) {
            if (!found && (c >= table_.cols() || f != table_.text(r, c)))
                found = c < table_.cols() ? differs(r, c, f, marks, true) : layout(txt::kWhyColumnsVary);
        });
        if (!found && (fields > table_.cols() || rules.cols() != table_.cols()))
            found = differs(r, table_.cols() - 1, {}, marks, true);
        return found;
    };
    if (auto p = cellsOf(0, first)) return p;
    const bool shape = shapeHolds(marks) && !cellsOf(0, lines_.skeleton(0, placeholder(marks)));
    const std::size_t head = headBytes(marks);
    for (int r = 1; r < table_.rows(); ++r) {
        const bool fast = shape && plainRow(r, marks);
        const std::string line = fast ? lines_.head(r, head) : lines_.line(r);
        if (!fast && line.find_first_of("\r\n") != npos)
            return at(r, line.find_first_of("\r\n"), txt::kWhyLineEnd);
        if (data.next(line) != DataLines::Verdict::Data) return passedOver(r, line, passing);
        if (!fast)
            if (auto p = cellsOf(r, line)) return p;
    }
    if (const std::optional<std::string> footer = lines_.footer())
        if (data.next(*footer) == DataLines::Verdict::Data)
            return layout(txt::kWhyFooterIsData + quoted(*footer));
    return std::nullopt;
}

std::optional<ReadBackProblem> Attempt::marks(const InfoLine& info, bool stopMarkOnly) {
    if (auto p = announced(info)) return p;
    const MarkLines rules(info.format, info.cols);
    const mFormat& f = info.format;
    Marks marks;
    marks.badSkipped = true;
    for (std::string_view m :
         {f.separator.view(), f.vecStart.view(), f.vecStop.view(), f.comment.view(), f.endMark.view(),
          table_.format.separator.view(), table_.format.vecStart.view(), table_.format.vecStop.view()})
        marks.add(m);
    if (stopMarkOnly)
        for (std::string_view m :
             {std::string_view(txt::kCommentDefault), std::string_view(txt::kCommentHash),
              std::string_view(txt::kEndMarkDefault)})
            marks.add(m);
    auto vectorsOf = [&](std::string_view line, const std::function<void(std::string_view)>& each) {
        if (stopMarkOnly)
            rules.forEachStopMarkedVector(line, each);
        else
            rules.forEachMarkedVector(line, each);
    };
    auto passed = [&](std::string_view line) {
        return stopMarkOnly ? rules.isPassedOver(line) : rules.isComment(line);
    };
    const std::vector<std::string> passing = {std::string(f.comment.view())};
    for (std::size_t h = 1; h < header_.size(); ++h) {
        const std::string& line = header_[h];
        if (!stopMarkOnly && line.empty()) return layout(txt::kWhyEmptyHeaderLine);
        if (passed(line)) continue;
        int found = 0;
        vectorsOf(line, [&](std::string_view) { ++found; });
        if (found > 0) return layout(txt::kWhyHeaderIsData + quoted(line));
    }

    std::string scratch;
    const std::string missing(mOption().missingMark.view());
    // Exactly one vector, holding the row's cells; the fields it lacks get the missing mark.
    auto cellsOf = [&](int r, const std::string& line) -> std::optional<ReadBackProblem> {
        std::vector<std::string> read;
        int vectors = 0;
        vectorsOf(line, [&](std::string_view vector) {
            if (vectors++ > 0) return;
            rules.forEachField(vector, stopMarkOnly, scratch,
                               [&](int, std::string_view t) { read.emplace_back(t); });
        });
        if (vectors != 1) return differs(r, 0, {}, marks, stopMarkOnly);
        for (int c = 0; c < table_.cols(); ++c) {
            const std::string_view t =
                std::size_t(c) < read.size() ? std::string_view(read[std::size_t(c)]) : missing;
            if (t != table_.text(r, c)) return differs(r, c, t, marks, stopMarkOnly);
        }
        if (read.size() > std::size_t(table_.cols())) return layout(txt::kWhyColumnsVary);
        return std::nullopt;
    };
    const bool shape = shapeHolds(marks) && !cellsOf(0, lines_.skeleton(0, placeholder(marks)));
    const bool shapeEnds = rules.endsReading(lines_.skeleton(0, placeholder(marks)));
    const std::size_t head = headBytes(marks);
    for (int r = 0; r < table_.rows(); ++r) {
        const bool fast = r > 0 && shape && plainRow(r, marks);
        const std::string line = fast ? lines_.head(r, head) : lines_.line(r);
        if (!fast && line.find_first_of("\r\n") != npos)
            return at(r, line.find_first_of("\r\n"), txt::kWhyLineEnd);
        if ((!stopMarkOnly && line.empty()) || passed(line)) return passedOver(r, line, passing);
        if (!fast)
            if (auto p = cellsOf(r, line)) return p;
        // Past 0.8 of the rows, a line with the end mark ends the reading.
        const bool last = r + 1 == table_.rows();
        if (!stopMarkOnly && !last && r + 1 > 0.8 * info.rows &&
            (fast ? shapeEnds : rules.endsReading(line))) {
            const std::size_t e = linetext::findMark(line, f.endMark.view());
            return at(r, e == npos ? 0 : e, txt::kWhyEndMark + quoted(f.endMark.view()));
        }
    }
    return std::nullopt;
}

bool Attempt::shapeHolds(const Marks& marks) const {
    const std::string_view separator = table_.format.separator.view();
    if (separator.empty()) return false;
    if (!table_.format.endLine && !table_.format.unixFormat) return false;  // lines after the first differ
    for (const std::string& m : marks.texts) {
        if (lines_.hasLabels() && m.find_first_of("0123456789") != npos) return false;
        if (m == separator) continue;
        if (holds(m, separator) || holds(m, lines_.beforeFirst()) || holds(m, lines_.afterLast()))
            return false;
    }
    return true;
}

std::string Attempt::placeholder(const Marks& marks) const {
    for (const char ch : std::string_view("xqzjwv"))
        if (!marks.bytes[static_cast<unsigned char>(ch)] && ch != txt::kBad[0]) return std::string(1, ch);
    for (int ch = 'A'; ch <= 'Z'; ++ch)
        if (!marks.bytes[std::size_t(ch)]) return std::string(1, char(ch));
    return "x";
}

std::size_t Attempt::headBytes(const Marks& marks) const {
    std::size_t longest = 0;
    for (const std::string& m : marks.texts) longest = std::max(longest, m.size());
    return kWindow + longest;
}

bool Attempt::plainRow(int r, const Marks& marks) {
    const std::string_view separator = table_.format.separator.view();
    if (plainIds_.empty()) plainIds_.resize(std::size_t(table_.cols()));
    for (int c = 0; c < table_.cols(); ++c) {
        const std::string_view left = c == 0 ? lines_.beforeFirst() : separator;
        const std::string_view right = c + 1 == table_.cols() ? lines_.afterLast() : separator;
        const Column& column = table_.column(c);
        if (!column.isDictionary() || !column.assigned(std::size_t(r))) {
            if (!marks.plain(table_.text(r, c), left, right)) return false;
            continue;
        }
        std::vector<signed char>& known = plainIds_[std::size_t(c)];
        if (known.size() != column.poolSize()) known.assign(column.poolSize(), -1);
        signed char& plain = known[column.id(std::size_t(r))];
        if (plain < 0) plain = marks.plain(table_.text(r, c), left, right) ? 1 : 0;
        if (!plain) return false;
    }
    return true;
}

ReadBackProblem Attempt::at(int r, std::size_t position, std::string reason) const {
    const std::vector<std::size_t> starts = lines_.cellStarts(r);
    for (int c = 0; c < table_.cols(); ++c)
        if (position >= starts[std::size_t(c)] &&
            position < std::max(starts[std::size_t(c) + 1], starts[std::size_t(c)] + 1))
            return {r, c, std::string(table_.text(r, c)), std::move(reason)};
    return {r, -1, {}, std::move(reason)};
}

ReadBackProblem Attempt::differs(int r, int col, std::string_view read, const Marks& marks,
                                 bool labelWord) const {
    const std::string_view text = table_.text(r, col);
    std::string why = whyCell(text, table_.format.separator.view(), marks, labelWord);
    if (why.empty()) why = txt::kWhyReadsAs + quoted(read);
    return {r, col, std::string(text), std::move(why)};
}

ReadBackProblem Attempt::passedOver(int r, std::string_view line,
                                    const std::vector<std::string>& marks) const {
    std::size_t first = npos;
    std::string_view mark;
    for (const std::string& m : marks) {
        if (m.empty()) continue;
        const std::size_t at = line.substr(0, kWindow - 1 + m.size()).find(m);
        if (at < first) first = at, mark = m;
    }
    if (first == npos) return {r, -1, {}, txt::kWhyLinePassedOver};
    return at(r, first, txt::kWhyLineMark + quoted(mark));
}

std::string shown(std::string_view text) {
    if (text.size() <= kShownText) return std::string(text);
    return std::string(text.substr(0, kShownText)) + "…";
}

// The problem of the attempt that gets further: none beats any, a cell beats the layout, a later row an
// earlier one.
bool further(const std::optional<ReadBackProblem>& a, const std::optional<ReadBackProblem>& b) {
    if (!b) return false;
    if (!a) return true;
    return a->row > b->row || (a->row == b->row && a->col > b->col);
}

}  // namespace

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

ReadBackCheck::ReadBackCheck(const mDane& table, std::string_view info) {
    if (!table.hasData() || table.rows() == 0 || table.cols() == 0) return;
    const WrittenLines lines(table);
    problem = Attempt(table, lines, info, false).run();
    // A user-defined layout without a header may give its file the info line that names its separator and
    // marks, where the comment mark keeps it from being read as data.
    if (!problem || !problem->refused || table.option.writeHeader ||
        table.option.formatType != FormatType::User || table.format.comment.view().empty())
        return;
    std::optional<ReadBackProblem> withInfo = Attempt(table, lines, info, true).run();
    if (!further(withInfo, problem)) return;
    infoLineNeeded = true;
    problem = std::move(withInfo);
}
