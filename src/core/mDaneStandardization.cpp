// The standardization operations of the table: one column at a time, in 32-bit float.
#include <algorithm>
#include <cmath>

#include "core/mDane.h"

// Max divides by the largest value. Radius cuts at the bounds: with lower 2 and upper 10, a value
// of 1 gives "0", 12 gives "1", and 5 gives formatFloat(0.5).
std::string ColumnScale::text(float v) const {
    if (kind == Kind::Max) return mString::formatFloat(v / max);
    if (lower > v) return "0";
    if (upper < v) return "1";
    return mString::formatFloat(v / upper);
}

// When the missing mark has no text, a cell counts as missing if it is unassigned and the mark is
// not bad. Otherwise, the cell's text must equal the mark exactly.
bool mDane::isMissing(int row, int col) const {
    if (!option.missingMark.hasText()) return !assigned(row, col) && !option.missingMark.isBad();
    return assigned(row, col) && text(row, col) == option.missingMark.view();
}

// Cells after the last value stay unchanged.
std::size_t mDane::writeScaled(int col, const std::vector<float>& values, const ColumnScale& scale) {
    // Values are paired with non-missing cells by position only: the next value goes to the next
    // such cell, so a cell holding several numbers or none shifts the pairing.
    std::size_t next = 0;
    for (int r = 0; r < rows_ && next < values.size(); ++r) {
        if (isMissing(r, col)) continue;
        setText(r, col, scale.text(values[next++]));
    }
    return next;
}

// max starts at 0, so negative values never count, and an all-negative column gives an unchanged
// scale.
ColumnScale mDane::maxScale(int col) const {
    if (!hasCells_) return {};
    if (col < 0 || col >= cols_) col = 0;
    float max = 0;
    for (float v : columnNumbers(col))
        if (v > max) max = v;
    if (!(max > 0)) return {};
    return {ColumnScale::Kind::Max, max};
}

ColumnScale mDane::radiusScale(int col, int k) const {
    if (!hasCells_) return {};
    if (col < 0 || col >= cols_) col = 0;
    const std::vector<float> values = columnNumbers(col);
    const std::size_t n = values.size();
    if (n < 2) return {};
    float sum = 0;
    for (float v : values) sum += v;
    const float mean = sum / float(n);
    float squares = 0;
    for (float v : values) squares += (v - mean) * (v - mean);
    return ColumnScale::radius(mean, squares, n, k);
}

// Uses the sample deviation with n - 1: values 2, 4, 6 give mean 4, squares 8 and sd 2, so k = 1
// gives lower 2 and upper 6.
ColumnScale ColumnScale::radius(float mean, float squares, std::size_t n, int k) {
    if (n < 2) return {};
    const float sd = float(std::sqrt(double(squares / float(n - 1))));
    ColumnScale s{Kind::Radius};
    s.lower = float(std::fabs(double(mean - float(k) * sd)));
    s.upper = mean + float(k) * sd;
    return s;
}

void mDane::divideBy(int col, const ColumnScale& scale) {
    if (!hasCells_ || scale.kind == ColumnScale::Kind::Unchanged) return;
    if (col < 0 || col >= cols_) col = 0;
    const std::vector<float> values = columnNumbers(col);
    // An upper bound of 0 would divide a value of 0 by 0: such a column stays unchanged.
    auto divided = [&scale](float v) { return !(scale.lower > v) && !(scale.upper < v); };
    if (scale.kind == ColumnScale::Kind::Radius && scale.upper == 0 &&
        std::any_of(values.begin(), values.end(), divided))
        return;
    writeScaled(col, values, scale);
}

void mDane::divideByMax(int col) {
    divideBy(col, maxScale(col));
}

void mDane::divideByMeanRadius(int col, int k) {
    divideBy(col, radiusScale(col, k));
}
