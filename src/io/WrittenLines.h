#pragma once
// WrittenLines: the lines of a table's file as the writer puts them together and the line reader cuts them
// (every line end recognised where it stands): the header lines, each vector's line (a label before it,
// the start mark, the cells with the separator between them, the stop mark, a label after it), and the
// footer. Without line feeds a vector ends with a carriage return and the separator, so the next line
// begins with the separator; without line feeds or carriage returns the whole file is one line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DecimalCell.h"
#include "core/mDane.h"

class WrittenLines {
  public:
    // firstRow: the number in the file of the table's first row (a block of a file written a block at a
    // time).
    explicit WrittenLines(const mDane& table, int firstRow = 0);

    // No line end anywhere: the file is one line.
    bool oneLine() const { return !format_.endLine && format_.unixFormat; }
    // The lines before the vectors: the info line, the names line (names, empty when none) and the comment
    // lines of a header; or, without a header, the info line when the file needs it, and the names line.
    std::vector<std::string> header(std::string_view info, std::string_view names,
                                    bool infoWithoutHeader) const;
    // The line after the vectors, if any: the end mark of a header, or, where vectors end with a carriage
    // return and the separator, that last separator.
    std::optional<std::string> footer() const;

    // Row r's line, as the reader sees it.
    std::string line(int r) const;
    // Its first bytes: at least `bytes` of them, or the whole line when shorter.
    std::string head(int r, std::size_t bytes) const;
    // Row r's line with every cell replaced by the text `cell`.
    std::string skeleton(int r, std::string_view cell) const;
    // Where each cell of row r's line begins (one more entry: where the last cell ends).
    std::vector<std::size_t> cellStarts(int r) const;

    // What stands right before the first cell and right after the last, in every line (the marks, or the
    // separator of a label); empty where that depends on the row or is the line's edge.
    std::string_view beforeFirst() const { return beforeFirst_; }
    std::string_view afterLast() const { return afterLast_; }
    bool hasLabels() const { return table_.option.labelPos != LabelPosition::None; }
    // A cell's text; a number of a column of numbers is written in room (decimal::kLongestText bytes), so
    // that the column stays one of numbers.
    std::string_view cell(int r, int c, char* room) const {
        return table_.column(c).text(std::size_t(r), room);
    }

  private:
    std::string before(int r) const;  // the line up to its first cell
    std::string after(int r) const;   // the line after its last cell

    const mDane& table_;
    int firstRow_;
    const mFormat& format_;
    std::string_view separator_;
    std::string labelBase_;
    std::string beforeFirst_;
    std::string afterLast_;
};
