// Columns read in parts and joined: every row's text as in one column read whole, and the storage that
// column would have (a dictionary in order of first occurrence, numbers, or plain texts).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Column.h"

namespace {

// A column filled as the reader fills it (runs of 2048 rows), without being settled.
Column readPart(const std::vector<std::string>& texts, std::size_t first, std::size_t last) {
    Column col(last - first);
    col.allowNumbers();
    std::vector<std::string_view> views(texts.begin() + std::ptrdiff_t(first),
                                        texts.begin() + std::ptrdiff_t(last));
    for (std::size_t at = 0; at < views.size(); at += 2048) {
        col.setRun(at, views.data() + at, std::min<std::size_t>(2048, views.size() - at));
        col.deferDictionary();
    }
    return col;
}

struct Case {
    const char* name;
    std::function<std::string(std::size_t)> text;
    bool dictionary, numeric;
};

TEST(ColumnJoin, PartsJoinAsTheWholeColumn) {
    const std::size_t rows = 300000;
    const Case cases[] = {
        {"few words", [](std::size_t r) { return "w" + std::to_string(r * 7 % 13); }, true, false},
        {"numbers", [](std::size_t r) { return std::to_string(r * 31 % 299993) + ".5"; }, false, true},
        {"words of many kinds", [](std::size_t r) { return "t" + std::to_string(r * 7919 % 200000); }, false,
         false},
        {"numbers, then words",
         [](std::size_t r) { return r < 150000 ? std::to_string(r) : "x" + std::to_string(r); }, false,
         false},
        {"repeated numbers", [](std::size_t r) { return std::to_string(r % 2000); }, true, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (std::size_t r = 0; r < rows; ++r) texts.push_back(c.text(r));
        Column whole = readPart(texts, 0, rows);
        whole.settle();
        for (std::size_t parts : {std::size_t(1), std::size_t(3), std::size_t(8)}) {
            std::vector<Column> pieces;
            for (std::size_t k = 0; k < parts; ++k)
                pieces.push_back(readPart(texts, rows * k / parts, rows * (k + 1) / parts));
            Column joined = Column::joined(std::move(pieces));
            joined.settle();
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(parts));
            EXPECT_EQ(joined.numeric(), c.numeric);
            EXPECT_EQ(joined.isDictionary(), c.dictionary);
            EXPECT_EQ(whole.isDictionary(), c.dictionary);
            ASSERT_EQ(joined.size(), rows);
            char room[decimal::kLongestText];
            for (std::size_t r = 0; r < rows; ++r) ASSERT_EQ(joined.text(r, room), texts[r]) << r;
            if (c.dictionary) {
                // The texts stand in order of first occurrence, as in the column read whole.
                ASSERT_EQ(joined.poolSize(), whole.poolSize());
                for (std::uint32_t id = 0; id < joined.poolSize(); ++id)
                    ASSERT_EQ(joined.pool(id), whole.pool(id));
            }
        }
    }
}

}  // namespace
