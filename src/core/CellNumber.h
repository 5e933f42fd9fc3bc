#pragma once
// A cell that holds a number, read as a spreadsheet reads it: the whole text is one decimal number with a
// decimal point ("-1.5", "3", "+2", "2e-3"). Text around it (blanks, a unit, a second number) makes it no
// number, and so do "inf", "nan" and a number beyond the range of a double.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

inline std::optional<double> cellNumber(std::string_view text) {
    const char* first = text.data();
    const char* const last = first + text.size();
    if (first != last && *first == '+') ++first;
    if (first == last || *first == '+' || (*first == '-' && text.front() == '+')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}
