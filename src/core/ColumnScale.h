#pragma once
// ColumnScale: what standardization divides a column by, found on one table (a training document) and
// applied to it or to another (its test document, a file the encoding is applied to).
#include <cstddef>
#include <string>

struct ColumnScale {
    enum class Kind {
        Unchanged,  // nothing to divide by: no positive value, or fewer than two values
        Max,        // each value divided by max
        Radius,     // below lower "0", above upper "1", else divided by upper
    };
    Kind kind = Kind::Unchanged;
    float max = 0, lower = 0, upper = 0;

    // The radius figures of n values with that mean and sum of squared deviations (32-bit sums in the
    // values' order): mean +- k sample deviations; Unchanged for fewer than two values.
    static ColumnScale radius(float mean, float squares, std::size_t n, int k);

    // The text a value becomes (5 significant digits, 32-bit arithmetic).
    std::string text(float v) const;
    bool operator==(const ColumnScale&) const = default;
};
