#pragma once
// What the status bar says of a selection of the grid, as spreadsheets do: its size and, over the cells
// that hold numbers (core/CellNumber.h), their count, sum, mean, minimum and maximum.
#include <atomic>
#include <cstdint>

#include "view/ShownTable.h"

struct SelectionFigures {
    int rows = 0, cols = 0;
    std::uint64_t numbers = 0;  // cells holding a number
    long double sum = 0;
    double min = 0, max = 0;
    bool cancelled = false;

    double mean() const { return numbers ? double(sum / numbers) : 0; }
};

// The block of rows x cols from (row, col), shown positions (clamped to the table). A summary that cancel
// stops half way says so.
SelectionFigures summarizeSelection(const ShownTable& shown, int row, int col, int rows, int cols,
                                    const std::atomic<bool>* cancel = nullptr);
