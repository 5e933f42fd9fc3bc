#pragma once
// Datasets from literal rows for the editing and standardization tests.
#include <memory>
#include <string>
#include <vector>

#include "dataset/mApp.h"

using Rows = std::vector<std::vector<std::string>>;

inline std::unique_ptr<mApp> dataset(const Rows& rows) {
    auto doc = std::make_unique<mApp>("test.data");
    auto t = std::make_unique<mDane>(int(rows.size()), int(rows.empty() ? 0 : rows[0].size()));
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->cols(); ++c) t->setCell(r, c, rows[std::size_t(r)][std::size_t(c)]);
    doc->setTable(std::move(t));
    return doc;
}

inline Rows cellsOf(const mApp& doc) {
    const mDane& t = *doc.getTable();
    Rows out(std::size_t(t.rows()));
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.cols(); ++c) out[std::size_t(r)].push_back(t.cellText(r, c));
    return out;
}

// One column as rows of one cell each.
inline Rows column(const std::vector<std::string>& values) {
    Rows out;
    for (const auto& v : values) out.push_back({v});
    return out;
}
