/*
 * Gathering and scattering rows share one routine that reorders column after column on a worker
 * pool. A table without data, or an order whose length differs from the row count, is left
 * untouched.
 */
#include "dataset/RowOrder.h"

#include "core/WorkerPool.h"
#include "core/mDane.h"

namespace {

void reorder(mDane& table, const RowOrder& order, unsigned threads, bool gather) {
    if (!table.hasData() || order.size() != std::size_t(table.rows())) return;
    WorkerPool pool(threads);
    forEachPart(&pool, std::size_t(table.cols()),
                [&](std::size_t c) { table.column(int(c)).reorder(order, gather); });
}

}  // namespace

void gatherRows(mDane& table, const RowOrder& order, unsigned threads) {
    reorder(table, order, threads, true);
}

void scatterRows(mDane& table, const RowOrder& order, unsigned threads) {
    reorder(table, order, threads, false);
}
