/*
 * Turns a table's cells into floats a block of rows at a time, each cell becoming the first number
 * of its text, or 0 when it has none. The constructor decides once per column how its values are
 * found. Numbers are decoded in place, a dictionary column gets one float per pool entry, and any
 * other column gets one float per row. get() then walks the columns one by one and writes each
 * column's floats with a stride of cols(), so out fills row-major. The choice made for each column
 * holds only while the table is unchanged.
 */
#include "core/FloatRows.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/mDane.h"
#include "core/mString.h"

namespace {

float valueOf(std::string_view text) {
    float v = 0;
    return mString::firstNumber(text, v) ? v : 0.0f;
}

}  // namespace

FloatRows::FloatRows(const mDane& table) : table_(table) {
    if (!table.hasData()) return;
    rows_ = std::size_t(table.rows());
    cols_ = std::size_t(table.cols());
    sources_.resize(cols_);
    for (std::size_t c = 0; c < cols_; ++c) {
        const Column& col = table.column(int(c));
        Source& s = sources_[c];
        if (col.numeric()) {
            s.kind = Kind::Numbers;
        } else if (col.isDictionary()) {
            s.kind = Kind::ById;
            s.values.resize(col.poolSize());
            for (std::uint32_t id = 0; id < s.values.size(); ++id) s.values[id] = valueOf(col.pool(id));
        } else {
            s.kind = Kind::Values;
            s.values.resize(rows_);
            for (std::size_t r = 0; r < rows_; ++r) s.values[r] = valueOf(col.c_str(r));
        }
    }
}

// Column by column, so that each column's storage is read in order; the writes of a block of rows stay
// within a few cache lines.
void FloatRows::get(std::size_t first, std::size_t n, float* out) const {
    // An unassigned cell reads as the number parsed from txt::kEmptyValue, computed once per call
    // rather than once per cell.
    const float unset = valueOf(txt::kEmptyValue);
    for (std::size_t c = 0; c < cols_; ++c) {
        const Column& col = table_.column(int(c));
        const Source& s = sources_[c];
        float* o = out + c;
        switch (s.kind) {
            case Kind::Numbers:
                for (std::size_t r = first; r < first + n; ++r, o += cols_) {
                    const std::uint32_t cell = col.numberCell(r);
                    *o = Column::isNumber(cell)   ? decimal::value(cell)
                         : cell == Column::kUnset ? unset
                                                  : valueOf(col.cellText(cell));
                }
                break;
            case Kind::ById:
                for (std::size_t r = first; r < first + n; ++r, o += cols_) {
                    // Ids index the values built once from the pool, so each distinct text is
                    // parsed only once.
                    const std::uint32_t id = col.id(r);
                    *o = id == Column::kUnset ? unset : s.values[id];
                }
                break;
            case Kind::Values:
                for (std::size_t r = first; r < first + n; ++r, o += cols_) *o = s.values[r];
                break;
        }
    }
}
