// Attribute names travel with their columns through every change of the table's layout.
#include <gtest/gtest.h>

#include "../TableFixtures.h"
#include "core/mDane.h"

namespace {

mDane named() {
    mDane t = tableOf({{"1", "2", "3", "a"}, {"4", "5", "6", "b"}});
    t.setNames({"w", "x", "y", "class"});
    return t;
}

TEST(Names, FollowEveryLayoutChange) {
    mDane t = named();
    t.moveColumn(0, 2);
    EXPECT_EQ(t.names(), (std::vector<std::string>{"x", "y", "w", "class"}));
    t.deleteColumns(1, 1);
    EXPECT_EQ(t.names(), (std::vector<std::string>{"x", "w", "class"}));
    t.insertColumns(1, tableOf({{"p", "q"}}));  // pasted columns have no name
    EXPECT_EQ(t.names(), (std::vector<std::string>{"x", "", "w", "class"}));
    EXPECT_EQ(t.nameOrDefault(1), "cecha2");
    std::vector<Column> out = t.spliceColumns(0, 1, {});
    EXPECT_EQ(out[0].name(), "x");
    t.spliceColumns(0, 0, std::move(out));
    EXPECT_EQ(t.names(), (std::vector<std::string>{"x", "", "w", "class"}));
    t.insertRows(1, tableOf({{"7", "8", "9", "c"}}));
    t.deleteRows(0, 0);
    const mDane copy = t;
    EXPECT_EQ(copy.names(), t.names());
    EXPECT_TRUE(copy.named());
}

TEST(Names, AbsentForTodaysTablesAndListsOfAnotherLength) {
    mDane t = tableOf({{"1", "2"}});
    EXPECT_FALSE(t.named());
    t.setNames({"only one"});
    EXPECT_FALSE(t.named());
    EXPECT_EQ(t.nameOrDefault(1), "cecha2");
}

// A large column filled from the top is turned into a dictionary afterwards: it keeps its name.
TEST(Names, SurviveTheColumnsStorageChanges) {
    Column c(std::size_t(1) << 19);
    c.setName("big");
    for (std::size_t r = 0; r < 70000; ++r) c.set(r, std::to_string(r));
    c.deferDictionary();  // many distinct texts so far: plain until settled
    for (std::size_t r = 70000; r < c.size(); ++r) c.set(r, "a");
    c.settle();
    ASSERT_TRUE(c.isDictionary());
    c.clearPool();
    c.resize(10);
    EXPECT_EQ(c.name(), "big");
}

}  // namespace
