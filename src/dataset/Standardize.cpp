/*
 * Picks the columns a standardization rescales and hands the run to fitStandardize, which does the
 * rescaling. standardizeColumns returns an empty list for a missing or empty table before
 * scopeColumns reads the table; standardize forwards its arguments as one settings value.
 */
#include "dataset/Standardize.h"

#include "dataset/Encoding.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<int> scopeColumns(const mApp& data, StandardizeScope scope, int columnNumber) {
    const mDane& t = *data.getTable();
    const int classCol = t.option.classCol;
    std::vector<int> out;
    if (scope == StandardizeScope::Column) {
        // The typed number is 1-based: 3 gives index 2, and 9 in a 5-column table is cut to 4,
        // which may be the class column.
        int index = columnNumber >= 0 ? columnNumber - 1 : 0;
        if (index >= t.cols()) index = t.cols() - 1;
        out.push_back(std::max(index, 0));  // 0 and below mean the first column
        return out;
    }
    const Flags* flags = data.getContinuous();
    // Without continuous flags, the continuous scope selects no column at all.
    if (scope == StandardizeScope::Continuous && !flags) return out;
    for (int c = 0; c < t.cols(); ++c) {
        if (c == classCol) continue;
        if (scope == StandardizeScope::Continuous &&
            (c >= int(flags->size()) || (*flags)[std::size_t(c)] != 1))
            continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

int standardizeMultiple(float k) {
    // NaN is the only value unequal to itself and gives 0; the clamp keeps the cast to int within
    // range.
    if (!(k == k)) return 0;
    return int(std::clamp(k, -1e9f, 1e9f));
}

std::vector<int> standardizeColumns(const mApp& data, StandardizeScope scope, int columnNumber) {
    const mDane* t = data.getTable();
    if (!t || !t->hasData()) return {};
    return scopeColumns(data, scope, columnNumber);
}

void standardize(mApp& data, StandardizeMethod method, float k, StandardizeScope scope, int columnNumber) {
    fitStandardize(data, {method, k, scope, columnNumber});
}
