// A column of numbers asked for its texts from several threads at once (the class column that every
// column's pass of the engine reads, say) turns into texts once, and every thread reads the same texts.
// Run under the thread sanitizer by ./test (build/tsan).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/Column.h"

TEST(NumberColumnThreads, TextsAskedForFromSeveralThreadsAtOnce) {
    const std::size_t rows = 50000;
    std::vector<std::string> texts;
    for (std::size_t r = 0; r < rows; ++r)
        texts.push_back(std::to_string(r * 7) + "." + std::to_string(r % 10));
    for (int round = 0; round < 5; ++round) {
        Column col(rows);
        col.allowNumbers();
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        col.setRun(0, views.data(), rows);
        col.settle();
        ASSERT_TRUE(col.numeric());
        std::vector<std::thread> readers;
        std::vector<int> wrong(4, 0);
        for (int t = 0; t < 4; ++t)
            readers.emplace_back([&, t] {
                for (std::size_t r = std::size_t(t); r < rows; r += 97)
                    wrong[std::size_t(t)] += col.text(r) != texts[r];
            });
        for (std::thread& t : readers) t.join();
        for (int w : wrong) EXPECT_EQ(w, 0);
        EXPECT_FALSE(col.numeric());
    }
}
