#pragma once
// What a class number stands for once the class numbering replaced the labels of a class column by 1, 2, …
// (Column::classLabels): labels[n - 1] is the label that the number n replaced.
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

// The label that the class number `text` replaced; empty when text is no such number.
inline std::string_view numberedLabel(const std::vector<std::string>& labels, std::string_view text) {
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > labels.size()) return {};
    return labels[n - 1];
}
