#include "dataset/RowOrder.h"

#include "core/WorkerPool.h"
#include "core/mDane.h"

namespace {

template <typename Place>
void reorder(mDane& table, const RowOrder& order, unsigned threads, Place place) {
    if (!table.hasData() || order.size() != std::size_t(table.rows())) return;
    WorkerPool pool(threads);
    forEachPart(&pool, std::size_t(table.cols()), [&](std::size_t c) {
        Column& column = table.column(int(c));
        std::vector<std::uint32_t> ids(order.size());
        for (std::size_t r = 0; r < ids.size(); ++r) ids[r] = column.id(r);
        for (std::size_t r = 0; r < ids.size(); ++r) place(column, ids, r, order[r]);
    });
}

}  // namespace

void gatherRows(mDane& table, const RowOrder& order, unsigned threads) {
    reorder(table, order, threads,
            [](Column& column, const std::vector<std::uint32_t>& ids, std::size_t r, std::uint32_t from) {
                column.setId(r, ids[from]);
            });
}

void scatterRows(mDane& table, const RowOrder& order, unsigned threads) {
    reorder(table, order, threads,
            [](Column& column, const std::vector<std::uint32_t>& ids, std::size_t r, std::uint32_t to) {
                column.setId(to, ids[r]);
            });
}
