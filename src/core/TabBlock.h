#pragma once
// A block of cells as spreadsheets exchange it on the clipboard: one line per row, each ended by CR LF,
// the cells of a line separated by a TAB. A cell holding a TAB, a line end or a leading double quote is
// put in double quotes, its quotes doubled, as spreadsheets do; reading takes such a cell back.
#include <string>
#include <string_view>
#include <vector>

// Appends one cell, quoted when it must be.
void appendTabCell(std::string& out, std::string_view cell);

struct TabBlock {
    int rows = 0;
    int cols = 0;                    // the longest line's cells
    std::vector<std::string> cells;  // row by row, rows x cols; the cells a shorter line lacks are empty

    const std::string& at(int row, int col) const {
        return cells[std::size_t(row) * std::size_t(cols) + col];
    }
};

// Lines end with CR LF, LF or CR; the last line needs no end, and the end of the last line begins no
// further row. A quote that opens a cell and is not closed before the text ends is an ordinary character.
TabBlock parseTabBlock(std::string_view text);
