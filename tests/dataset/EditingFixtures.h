#pragma once
// Datasets from literal rows for the editing and standardization tests.
#include <string>
#include <string_view>
#include <vector>

#include "../DatasetFixtures.h"

// One column as rows of one cell each.
inline Rows column(const std::vector<std::string>& values) {
    Rows out;
    for (const auto& v : values) out.push_back({v});
    return out;
}

// A column kept as numbers, as read from a file of numbers: texts (mostly number texts) from the top, the
// cells below them never assigned.
inline Column numbersColumn(const std::vector<std::string>& texts, std::size_t rows) {
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    Column col(rows);
    col.allowNumbers();
    col.setRun(0, views.data(), views.size());
    col.settle();
    return col;
}

// The cells as texts written in room: columns of numbers stay so while they are looked at.
inline Rows cellsInRoom(const mDane& t) {
    Rows out(std::size_t(t.rows()));
    char room[decimal::kLongestText];
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.cols(); ++c) out[std::size_t(r)].emplace_back(t.column(c).text(r, room));
    return out;
}
