#pragma once
// Putting a table's rows in a new order: row r of the result is row order[r] of the table (gather), or
// the other way round, row order[r] of the result is row r of the table (scatter), which takes a gather
// back. Every column moves its cells' ids (a column of numbers its numbers); texts, names and settings
// stay as they are. The columns are shared among `threads` threads (the caller's included;
// core/WorkerPool.h).
#include <cstdint>
#include <vector>

class mDane;

using RowOrder = std::vector<std::uint32_t>;

void gatherRows(mDane& table, const RowOrder& order, unsigned threads = 1);
void scatterRows(mDane& table, const RowOrder& order, unsigned threads = 1);
