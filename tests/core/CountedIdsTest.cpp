// Cells whose ids are 0, 1, 2, ... from the top are kept without storage, however many rows the column
// has, and behave as stored ids in every operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CellIds.h"
#include "core/Column.h"

namespace {

std::vector<std::uint32_t> all(const CellIds& ids) {
    std::vector<std::uint32_t> out;
    for (std::size_t r = 0; r < ids.size(); ++r) out.push_back(ids[r]);
    return out;
}

// Each step on a counted run, compared with a vector of ids: the run grows only at its end; any other
// write, and insert, erase or rotate inside the run, store the ids.
TEST(CountedIds, BehaveAsStoredIdsUntilTheRunIsBroken) {
    static constexpr std::uint32_t unset = CellIds::kUnset;
    struct Step {
        const char* name;
        std::function<void(CellIds&, std::vector<std::uint32_t>&)> apply;
        bool stored;  // storage needed afterwards
    };
    const Step steps[] = {
        {"fill the top in order",
         [](auto& ids, auto& m) {
             for (std::uint32_t r = 0; r < 5; ++r) ids.set(r, r), m[r] = r;
         },
         false},
        {"rewrite a cell with its own id", [](auto& ids, auto&) { ids.set(2, 2); }, false},
        {"unset below the run", [](auto& ids, auto&) { ids.set(7, unset); }, false},
        {"grow", [](auto& ids, auto& m) { ids.resize(12), m.resize(12, unset); }, false},
        {"insert below the run",
         [](auto& ids, auto& m) { ids.insert(8, 2), m.insert(m.begin() + 8, 2, unset); }, false},
        {"erase below the run",
         [](auto& ids, auto& m) { ids.erase(9, 3), m.erase(m.begin() + 9, m.begin() + 12); }, false},
        {"cut into the run", [](auto& ids, auto& m) { ids.resize(4), m.resize(4); }, false},
        {"grow again", [](auto& ids, auto& m) { ids.resize(10), m.resize(10, unset); }, false},
        {"a repeated id", [](auto& ids, auto& m) { ids.set(4, 1), m[4] = 1; }, true},
        {"a large id", [](auto& ids, auto& m) { ids.set(6, 70000), m[6] = 70000; }, true},
    };
    CellIds ids(10);
    std::vector<std::uint32_t> model(10, unset);
    EXPECT_EQ(ids.bytes(), 0u);
    for (const Step& s : steps) {
        s.apply(ids, model);
        ASSERT_EQ(all(ids), model) << s.name;
        EXPECT_EQ(ids.bytes() > 0, s.stored) << s.name;
    }
    // Stored ids that are a run again give their storage back.
    CellIds back(6);
    back.set(0, 0), back.set(1, 7), back.set(1, 1), back.set(2, 2);
    ASSERT_GT(back.bytes(), 0u);
    EXPECT_TRUE(back.becomeCounted());
    EXPECT_EQ(back.bytes(), 0u);
    EXPECT_EQ(all(back), (std::vector<std::uint32_t>{0, 1, 2, unset, unset, unset}));
}

// A column of distinct texts, and a column that turned plain, cost their texts and offsets; a column
// never written costs nothing.
TEST(CountedIds, ColumnsOfDistinctTextsStoreNoIds) {
    Column empty(1000000);
    EXPECT_LT(empty.bytes(), 64u);  // its own text buffer, held inside it
    Column distinct(20000);
    std::size_t textBytes = 0;
    for (std::size_t r = 0; r < distinct.size(); ++r) {
        const std::string t = "v" + std::to_string(r * 7 % 20000);
        textBytes += t.size() + 1;
        distinct.set(r, t);
    }
    EXPECT_FALSE(distinct.isDictionary());
    EXPECT_EQ(distinct.text(19999), "v" + std::to_string(19999 * 7 % 20000));
    EXPECT_LT(distinct.bytes(), 2 * (textBytes + 4 * distinct.size()));
    distinct.set(5, "changed");  // a cell rewritten out of order stores the ids
    EXPECT_EQ(distinct.text(5), "changed");
    EXPECT_EQ(distinct.text(6), "v42");
}

}  // namespace
