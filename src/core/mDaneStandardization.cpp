// The standardization operations of the table: one column at a time, in 32-bit float.
#include <algorithm>
#include <cmath>

#include "core/mDane.h"

namespace {

// Writes transform(value) into the column's cells that do not hold the missing mark, one value each, in
// order; cells after the last value stay unchanged.
template <typename Transform>
void writeBack(mDane& t, int col, const std::vector<float>& values, Transform transform) {
    std::size_t next = 0;
    for (int r = 0; r < t.rows() && next < values.size(); ++r) {
        if (t.isMissing(r, col)) continue;
        t.setText(r, col, transform(values[next++]));
    }
}

}  // namespace

bool mDane::isMissing(int row, int col) const {
    if (!option.missingMark.hasText()) return !assigned(row, col) && !option.missingMark.isBad();
    return assigned(row, col) && text(row, col) == option.missingMark.view();
}

void mDane::divideByMax(int col) {
    if (!hasCells_) return;
    if (col < 0 || col >= cols_) col = 0;
    const std::vector<float> values = columnNumbers(col);
    float max = 0;
    for (float v : values)
        if (v > max) max = v;
    if (!(max > 0)) return;
    writeBack(*this, col, values, [max](float v) { return mString::formatFloat(v / max); });
}

void mDane::divideByMeanRadius(int col, int k) {
    if (!hasCells_) return;
    if (col < 0 || col >= cols_) col = 0;
    const std::vector<float> values = columnNumbers(col);
    const std::size_t n = values.size();
    if (n < 2) return;
    float sum = 0;
    for (float v : values) sum += v;
    const float mean = sum / float(n);
    float squares = 0;
    for (float v : values) squares += (v - mean) * (v - mean);
    const float sd = float(std::sqrt(double(squares / float(n - 1))));
    const float lower = float(std::fabs(double(mean - float(k) * sd)));
    const float upper = mean + float(k) * sd;
    // An upper bound of 0 would divide a value of 0 by 0: such a column stays unchanged.
    auto divided = [lower, upper](float v) { return !(lower > v) && !(upper < v); };
    if (upper == 0 && std::any_of(values.begin(), values.end(), divided)) return;
    writeBack(*this, col, values, [lower, upper](float v) {
        if (lower > v) return std::string("0");
        if (upper < v) return std::string("1");
        return mString::formatFloat(v / upper);
    });
}
