#include "dataset/RowOrder.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/mDane.h"

namespace {

// A table of more cells than this shares its columns among a few threads (each column on its own is
// rewritten by one thread).
constexpr std::size_t kCellsForThreads = 1u << 20;
constexpr unsigned kMaxThreads = 4;

template <typename Place>
void reorder(mDane& table, const RowOrder& order, Place place) {
    if (!table.hasData() || order.size() != std::size_t(table.rows())) return;
    std::atomic<int> next(0);
    auto work = [&] {
        std::vector<std::uint32_t> ids(order.size());
        for (int c; (c = next.fetch_add(1)) < table.cols();) {
            Column& column = table.column(c);
            for (std::size_t r = 0; r < ids.size(); ++r) ids[r] = column.id(r);
            for (std::size_t r = 0; r < ids.size(); ++r) place(column, ids, r, order[r]);
        }
    };
    const std::size_t cells = order.size() * std::size_t(table.cols());
    const unsigned threads = cells < kCellsForThreads
                                 ? 1
                                 : std::min({kMaxThreads, std::max(1u, std::thread::hardware_concurrency()),
                                             unsigned(table.cols())});
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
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
