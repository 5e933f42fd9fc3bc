#pragma once
// How the generic reader sees the lines of a file whose layout no info line names: which lines are data
// (DataLines), and, once the first data line has set the separator and the columns, the cells of each data
// line (GenericLines). The generic reader builds its table from these; the check that a written file reads
// back asks the same questions of the lines the writer would write.
#include <string>
#include <string_view>

#include "core/Messages.h"
#include "core/mStruct.h"
#include "io/LineText.h"

// Empty, comment and end lines are passed over; the line after an end line, or the fourth empty line, ends
// the data.
class DataLines {
  public:
    enum class Verdict { Data, PassedOver, End };
    // format: the reader's, as it stands when each line comes (its marks follow the first data line).
    explicit DataLines(const mFormat& format) : format_(format) {}
    Verdict next(std::string_view line);
    // The data ended at the fourth empty line.
    bool endedByEmptyLines() const { return empty_ == 4; }

  private:
    const mFormat& format_;
    int empty_ = 0;
    bool endReached_ = false;
};

class GenericLines {
  public:
    // format: the reader's copy of the table's format; its marks follow the first data line.
    // separatorNamed: the file's info line named the separator (format's), which is then taken as it is.
    GenericLines(mFormat& format, bool separatorNamed) : format_(format), separatorNamed_(separatorNamed) {}

    // The separator, its collapsing passes and the columns from the first data line; a line without the
    // start mark clears the start and end marks, and the stop mark becomes "Etykieta" when the line holds it.
    void learn(std::string_view first);
    // A file without a data line.
    void learnNothing();

    const std::string& separator() const { return separator_; }
    int cols() const { return cols_; }

    // Calls f(col, field) for the cols cells of a data line: "BAD" for an empty field, `missing` for a field
    // the line lacks. Returns how many fields the line had, cols + 1 when it had more than cols.
    template <typename F>
    int forEachCell(std::string_view line, std::string_view missing, F&& f) {
        int col = 0;
        bool more = false;
        linetext::forEachNormalizedField(vectorText(line), separator_, passes_, scratch_,
                                         [&](std::string_view field) {
                                             if (col == cols_) return !(more = true);
                                             f(col++, field.empty() ? std::string_view(txt::kBad) : field);
                                             return true;
                                         });
        const int fields = more ? cols_ + 1 : col;
        for (; col < cols_; ++col) f(col, missing);
        return fields;
    }

  private:
    void detectSeparator(std::string_view first);
    void countPasses(std::string_view first);
    int countColumns(std::string_view first, bool haveLine);
    // The vector part of a data line: after the start mark, or after a leading label, up to the stop mark
    // or the first "Etykieta".
    std::string_view vectorText(std::string_view line) const;

    mFormat& format_;
    bool separatorNamed_;
    std::string separator_;
    std::size_t separatorCount_ = 0;
    int passes_ = 0;
    int cols_ = 0;
    std::string scratch_;
};
