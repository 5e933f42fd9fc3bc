#pragma once
// CellQuoting: how the CSV and ARFF writers put a cell that would not read back as itself: in quotes
// (CSV: double quotes, a quote doubled; ARFF: single quotes with backslash escapes), and in ARFF the
// missing mark as "?". Columns none of whose texts need it are written as they are, untouched.
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"

class CellQuoting {
  public:
    enum class Kind { None, Csv, Arff };

    CellQuoting() = default;
    // separator: the CSV file's (one byte).
    CellQuoting(const mDane& table, Kind kind, char separator);

    bool active() const { return kind_ != Kind::None; }
    // Some text of the column may need quoting: its cells go through put().
    bool column(int c) const { return columns_[std::size_t(c)] != 0; }
    // The cell as written: the text itself, or its quoted form in out.
    std::string_view put(std::string_view cell, std::string& out) const;

    // A text as a CSV field (a header row's name, a names line's name).
    static std::string csvField(std::string_view text, char separator, bool quoteEmpty = false);

  private:
    Kind kind_ = Kind::None;
    char separator_ = ',';
    bool single_ = false;  // one column: an empty cell would be a blank line
    std::string_view missing_;
    std::vector<unsigned char> columns_;
};
