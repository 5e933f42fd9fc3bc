#pragma once
// A number text in 32 bits: its decimal digits as one integer below 2^24, how many of them stand after
// the point (0 to 10) and its sign. Only texts in plain decimal notation are kept so: an optional minus
// sign, the integer part without leading zeros ("0" when it is zero) and, after a point, at least one digit
// (trailing zeros included). Such a text is given back byte for byte, and its value as a float (the
// nearest float, as reading the text would give) is computed exactly: the digits and the power of ten are
// both floats, and their quotient formed in double precision rounds to the nearest float.
//
// A cell: bits 0-23 the digits, 24-27 the digits after the point, 28 the sign; bits 29-31 are 0.
#include <algorithm>
#include <cstdint>
#include <string_view>

namespace decimal {

constexpr std::uint32_t kDigitsLimit = std::uint32_t(1) << 24;
constexpr unsigned kMostAfterPoint = 10;
// The longest text of a cell: a sign, "0." and ten digits.
constexpr std::size_t kLongestText = 13;

// The cell of text; false when the text is not in plain decimal notation or its digits do not fit.
inline bool encode(std::string_view text, std::uint32_t& cell) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint32_t sign = 0;
    if (p < end && *p == '-') sign = 1, ++p;
    if (p == end || *p < '0' || *p > '9') return false;
    std::uint32_t digits = 0;
    if (*p == '0') {
        ++p;
    } else {
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            digits = digits * 10 + std::uint32_t(*p - '0');
            if (digits >= kDigitsLimit) return false;
        }
    }
    unsigned after = 0;
    if (p < end) {
        if (*p != '.' || ++p == end) return false;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            digits = digits * 10 + std::uint32_t(*p - '0');
            if (digits >= kDigitsLimit || ++after > kMostAfterPoint) return false;
        }
        if (p != end) return false;
    }
    cell = digits | std::uint32_t(after) << 24 | sign << 28;
    return true;
}

// Writes the cell's text at out (room for kLongestText bytes) and returns its length.
inline std::size_t format(std::uint32_t cell, char* out) {
    std::uint32_t digits = cell & (kDigitsLimit - 1);
    const unsigned after = std::min((cell >> 24) & 15u, kMostAfterPoint);
    char text[32];
    char* p = text + sizeof text;  // written from the end
    for (unsigned k = 0; k < after; ++k) *--p = char('0' + digits % 10), digits /= 10;
    if (after > 0) *--p = '.';
    do *--p = char('0' + digits % 10), digits /= 10;
    while (digits > 0);
    if (cell >> 28 & 1u) *--p = '-';
    const std::size_t n = std::size_t(text + sizeof text - p);
    for (std::size_t k = 0; k < n; ++k) out[k] = p[k];
    return n;
}

// The length of the cell's text.
inline std::size_t length(std::uint32_t cell) {
    std::uint32_t digits = cell & (kDigitsLimit - 1);
    const std::size_t after = std::min((cell >> 24) & 15u, kMostAfterPoint);
    std::size_t n = 1;
    while (digits >= 10) digits /= 10, ++n;
    const std::size_t whole = n > after ? n - after : 1;
    return (cell >> 28 & 1u) + whole + (after ? after + 1 : 0);
}

// The float nearest to the cell's text.
inline float value(std::uint32_t cell) {
    static constexpr double kPower[kMostAfterPoint + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                                           1e6, 1e7, 1e8, 1e9, 1e10};
    const float magnitude = float(double(cell & (kDigitsLimit - 1)) / kPower[(cell >> 24) & 15u]);
    return cell >> 28 & 1u ? -magnitude : magnitude;
}

}  // namespace decimal
