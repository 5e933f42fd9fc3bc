#include "dataset/RowOrder.h"

#include "core/mDane.h"

namespace {

template <typename Place>
void reorder(mDane& table, const RowOrder& order, Place place) {
    if (!table.hasData() || order.size() != std::size_t(table.rows())) return;
    std::vector<std::uint32_t> ids(order.size());
    for (int c = 0; c < table.cols(); ++c) {
        Column& column = table.column(c);
        for (std::size_t r = 0; r < ids.size(); ++r) ids[r] = column.id(r);
        for (std::size_t r = 0; r < ids.size(); ++r) place(column, ids, r, order[r]);
    }
}

}  // namespace

void gatherRows(mDane& table, const RowOrder& order) {
    reorder(table, order,
            [](Column& column, const std::vector<std::uint32_t>& ids, std::size_t r, std::uint32_t from) {
                column.setId(r, ids[from]);
            });
}

void scatterRows(mDane& table, const RowOrder& order) {
    reorder(table, order,
            [](Column& column, const std::vector<std::uint32_t>& ids, std::size_t r, std::uint32_t to) {
                column.setId(to, ids[r]);
            });
}
