#pragma once
// Tables from literal rows, and their cells back as texts.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/mDane.h"

using Rows = std::vector<std::vector<std::string>>;

inline mDane tableOf(const Rows& rows) {
    mDane t(int(rows.size()), int(rows.empty() ? 0 : rows[0].size()));
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.cols(); ++c) t.setCell(r, c, rows[std::size_t(r)][std::size_t(c)]);
    return t;
}

inline std::unique_ptr<mDane> makeTable(const Rows& rows) {
    return std::make_unique<mDane>(tableOf(rows));
}

// The cells as texts; a cell never assigned reads "Ten mString jest pusty!".
inline Rows cellsOf(const mDane& t) {
    Rows out(std::size_t(std::max(t.rows(), 0)));
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.cols(); ++c) out[std::size_t(r)].push_back(t.cellText(r, c));
    return out;
}

// Rows first .. first + n - 1 of the table, with its format and options.
inline std::unique_ptr<mDane> rowsOf(const mDane& t, int first, int n) {
    auto block = std::make_unique<mDane>(n, t.cols());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < t.cols(); ++c)
            if (t.assigned(first + r, c)) block->setText(r, c, t.text(first + r, c));
    block->format = t.format;
    block->option = t.option;
    block->option.rows = n;
    return block;
}
