#pragma once
// MarkLines: how the mark reader (start and stop marks around each vector) and the stop-mark reader
// (vectors ending at a stop mark, a label after it) see one line of a file: whether it is passed over,
// the vectors it holds, and their fields. The readers build their tables from these; the check that a
// written file reads back asks the same questions of the lines the writer would write.
#include <string>
#include <string_view>

#include "core/Messages.h"
#include "core/mStruct.h"
#include "io/LineText.h"

class MarkLines {
  public:
    // format: the reader's format (its marks, separator, comment and end marks); cols: the most fields a
    // vector keeps.
    MarkLines(const mFormat& format, int cols)
        : format_(format),
          start_(format_.vecStart.view()),
          stop_(format_.vecStop.view()),
          separator_(format_.separator.view()),
          cols_(cols) {}
    MarkLines(const MarkLines&) = delete;
    MarkLines& operator=(const MarkLines&) = delete;

    int cols() const { return cols_; }

    // ---- the mark reader ----
    // A comment (the comment mark within the first 11 characters) holds no vector.
    bool isComment(std::string_view line) const {
        return linetext::startsWithin(line, format_.comment.view());
    }
    // The end mark past the line's start: it ends the reading once more than 0.8 of the rows are read.
    bool endsReading(std::string_view line) const {
        const std::size_t at = linetext::findMark(line, format_.endMark.view());
        return at != linetext::npos && at > 0;
    }
    // Calls f(vector) for each vector of the line: start mark, values, stop mark, start mark, ...
    template <typename F>
    void forEachMarkedVector(std::string_view line, F&& f) const {
        for (std::size_t p = 0;;) {
            const std::size_t s = linetext::findShorter(line, start_, p);
            if (s == linetext::npos) return;
            const std::size_t from = s + start_.size();
            const std::size_t e = linetext::findShorter(line, stop_, from);
            if (e == linetext::npos || e == 0) return;
            f(line.substr(from, e - from));
            p = e + stop_.size();
        }
    }

    // ---- the stop-mark reader ----
    // An empty line, or one beginning with the comment mark, holds no vector.
    bool isPassedOver(std::string_view line) const {
        const std::string_view comment = format_.comment.view();
        return line.empty() || (!comment.empty() && line.starts_with(comment));
    }
    // Calls f(vector) for each vector of the line: vectors end at the stop mark, and the label after it runs
    // to the next separator. A line without the stop mark that is not a comment or end line is one vector.
    template <typename F>
    void forEachStopMarkedVector(std::string_view line, F&& f) const {
        for (std::size_t p = 0;;) {
            const std::size_t e = linetext::findShorter(line, stop_, p);
            if (e == linetext::npos) {
                if (p == 0 && linetext::lineKind(line, format_) == linetext::LineKind::Data) f(line);
                return;
            }
            if (e == 0) return;
            f(line.substr(p, e - p));
            const std::size_t next = linetext::findMark(line, separator_, e);
            if (next == linetext::npos) return;
            p = next > p ? next : e + stop_.size();
        }
    }

    // ---- both ----
    // Calls f(col, field) for the fields of a vector that the table keeps: empty fields and "BAD" are
    // skipped, at most cols are kept. normalized: the stop-mark reader's vector (a separator put in front and
    // after it), else the mark reader's (the separator appended). Returns how many fields the vector had,
    // cols + 1 when it had more than cols.
    template <typename F>
    int forEachField(std::string_view vector, bool normalized, std::string& scratch, F&& f) const {
        int col = 0;
        bool more = false;
        auto field = [&](std::string_view text) {
            if (text.empty() || text == txt::kBad) return true;
            if (col == cols_) return !(more = true);
            f(col++, text);
            return true;
        };
        if (separator_.empty())
            field(vector);
        else if (normalized)
            linetext::forEachNormalizedField(vector, separator_, 0, scratch, field);
        else
            linetext::forEachAppendedField(vector, separator_, field);
        return more ? cols_ + 1 : col;
    }

  private:
    mFormat format_;
    std::string_view start_, stop_, separator_;  // views into format_
    int cols_;
};
