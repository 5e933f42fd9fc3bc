#pragma once
// The occurrence matrix: class-conditional counts of every (value, column) pair, gathered in one pass
// over each column (the type-2 procedures and the statistics read it).
#include <functional>

#include "core/Progress.h"
#include "core/mDane.h"
#include "engine/EngineContext.h"
#include "engine/WorkTables.h"

namespace engine {

// Called for each column c but the class column once it is counted: the matrix (its classes are whole; of
// its columns only c may be looked at), c, c's counts and the pair number of each row. With a pool the
// columns are counted beside each other, and so the calls may come from several threads at once.
using CountedColumn =
    std::function<void(const OccurrenceMatrix&, int, const ColumnCounts&, const CodeVector&)>;

// The occurrence matrix of the table's class column (the table's classCol). The progress grows by the
// rows over all the columns counted. Without keepColumns the matrix keeps no column's counts: each column
// is counted in the storage of one before. The columns are counted on the pool when one is given.
OccurrenceMatrix countOccurrences(const mDane& t, Progress& progress, const CountedColumn& counted = {},
                                  bool keepColumns = true, WorkerPool* pool = nullptr);

// The same into the context's work tables (matrixOk set); appends the dump when logging.
void buildOccurrenceMatrix(EngineContext& ctx, const CountedColumn& counted = {}, bool keepColumns = true);

// The dump "macierz_wystepowania1.txt" in the working directory, appended.
void appendOccurrenceDump(const OccurrenceMatrix& m, bool ok);

}  // namespace engine
