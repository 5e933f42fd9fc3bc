#pragma once
// The distinct values of a table's columns: counting them, gathering them into the work tables' symbol
// rows (each value numbered in order of first occurrence), and numbering the class column.
#include <utility>
#include <vector>

#include "core/mDane.h"
#include "engine/EngineContext.h"
#include "engine/WorkTables.h"

namespace engine {

// The number of distinct values of column col, the missing mark included; 0 without cells or for a bad
// column.
int countDistinct(const mDane& t, int col);
// (number of classes, multiplier x T + 1), T the sum over all columns of their distinct values.
std::pair<int, int> summarizeSymbols(const mDane& t, int multiplier);

// Gathers the distinct values of a column's codes into row (new ones numbered counter, counter + 1, ...,
// counting every cell); returns the row's slot of each code.
std::vector<int> collectSymbols(SymbolRow& row, const ColumnCodes& cc, int& counter);
// Fresh per-column tables with rowCount rows. Throws the zero-size message for 0 rows.
void allocateTables(EngineContext& ctx, int rowCount);
// Per-column tables with counts, position = slot.
void buildColumnTables(EngineContext& ctx);

// Replaces the class labels (column -1: classCol) by 1, 2, ... in order of first occurrence; with tables
// handed over, the training document's numbers. The missing mark takes a number and keeps its cells. The
// column keeps what its numbers stand for (Column::classLabels), for the windows that name the classes.
void numberClassColumn(EngineContext ctx, int column = -1);

}  // namespace engine
