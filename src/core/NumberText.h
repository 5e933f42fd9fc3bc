#pragma once
// Whether a cell's text is a number as the dataset files write them: an optional minus sign, digits with an
// optional decimal point, an optional exponent ("-1.5", "3", "2e-4"); nothing else, no blanks.
#include <charconv>
#include <string_view>

inline bool isNumberText(std::string_view t) {
    if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size();
}
