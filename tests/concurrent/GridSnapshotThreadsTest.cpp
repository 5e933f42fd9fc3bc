// The grid's snapshot taken on a pool, as the show task takes it, with columns kept as numbers among
// them. Run under the thread sanitizer by ./test (build/tsan).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WorkerPool.h"
#include "core/mDane.h"
#include "view/GridSnapshot.h"

// Columns kept as numbers (a few cells of them texts or never assigned) beside columns of texts: the
// snapshot shows every cell's text as the column gives it, the columns of numbers stay numbers, and a
// snapshot built on a pool is the one built on one thread.
TEST(GridSnapshotThreads, ColumnsOfNumbersAndAPoolShowTheSameTexts) {
    const int rows = 8000, cols = 9;  // enough cells to be copied on the pool
    mDane table(rows, cols);
    std::vector<std::vector<std::string>> texts(cols);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r)
            texts[std::size_t(c)].push_back(c % 3 == 2 ? "v" + std::to_string(r % 7)
                                            : r % 97 == 3
                                                ? "?"
                                                : std::to_string(r * 31 + c) + "." + std::to_string(r % 10));
        Column col(static_cast<std::size_t>(rows));
        if (c % 3 != 2) col.allowNumbers();
        const std::vector<std::string_view> views(texts[std::size_t(c)].begin(), texts[std::size_t(c)].end());
        col.setRun(0, views.data(), views.size() - 1);  // the last cell never assigned
        col.settle();
        table.column(c) = std::move(col);
        ASSERT_EQ(table.column(c).numeric(), c % 3 != 2) << c;
    }
    WorkerPool pool(4);
    const auto one = GridSnapshot::build(&table);
    const auto shared = GridSnapshot::build(&table, {}, nullptr, {}, &pool);
    for (int c = 0; c < cols; ++c) {
        EXPECT_EQ(table.column(c).numeric(), c % 3 != 2) << c;
        for (int r = 0; r < rows; ++r) {
            const std::string want =
                r + 1 == rows ? "Ten mString jest pusty!" : texts[std::size_t(c)][std::size_t(r)];
            ASSERT_EQ(one->text(r, c), want) << r << " " << c;
            ASSERT_EQ(shared->text(r, c), want) << r << " " << c;
        }
        EXPECT_EQ(one->widestTexts(c), shared->widestTexts(c)) << c;
    }
}
