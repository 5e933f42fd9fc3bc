// The grid's snapshot of a table: the texts it shows, its compact storage and the width it asks for.
#include "view/GridSnapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "core/mDane.h"

TEST(GridSnapshot, RepeatedAndDistinctTextsAreShownAsStored) {
    const int rows = 5000;
    mDane table(rows, 3, "x");
    for (int r = 0; r < rows; ++r) {
        table.setCell(r, 0, r % 2 ? "yes" : "no");               // two values
        table.setCell(r, 1, std::to_string(r * 7919 % 100003));  // all distinct
        table.setCell(r, 2, "v" + std::to_string(r % 300));      // 300 values
    }
    table.option.classCol = 2;
    ASSERT_TRUE(table.column(0).isDictionary());
    ASSERT_FALSE(table.column(1).isDictionary());  // shown from one text buffer with offsets
    auto s = GridSnapshot::build(&table);
    ASSERT_EQ(s->rows(), rows);
    ASSERT_EQ(s->cols(), 3);
    for (int r : {0, 1, 2, 2500, rows - 1}) {
        EXPECT_EQ(s->text(r, 0), r % 2 ? "yes" : "no") << r;
        EXPECT_EQ(s->text(r, 1), std::to_string(r * 7919 % 100003)) << r;
        EXPECT_EQ(s->text(r, 2), "v" + std::to_string(r % 300)) << r;
    }
    EXPECT_EQ(s->classColumn(), 2);
    EXPECT_EQ(s->cellWidth(), 5 + 2);                  // the longest text, "99995"-like, has 5 characters
    EXPECT_LT(s->bytes(), std::size_t(rows) * 3 * 8);  // far less than one string per cell
}

TEST(GridSnapshot, CellsNeverAssignedAndWidthFromTheLongestText) {
    mDane table(4, 2);
    table.setCell(0, 0, "abcdef");
    table.setCell(1, 1, "b");
    auto s = GridSnapshot::build(&table);
    EXPECT_EQ(s->text(0, 0), "abcdef");
    EXPECT_EQ(s->text(3, 0), "Ten mString jest pusty!");
    EXPECT_EQ(s->cellWidth(), int(std::string("Ten mString jest pusty!").size()) + 2);
    mDane six(2, 2, "abcdef");
    EXPECT_EQ(GridSnapshot::build(&six)->cellWidth(), 8);  // 5 px x 8 = 40 px
}

TEST(GridSnapshot, TableWithoutDataIsTenByTenMissingMarks) {
    mDane table;
    table.option.missingMark = mString("-");
    auto s = GridSnapshot::build(&table);
    EXPECT_EQ(s->rows(), 10);
    EXPECT_EQ(s->cols(), 10);
    EXPECT_EQ(s->text(9, 9), "-");
    EXPECT_EQ(s->cellWidth(), 25);
    EXPECT_EQ(GridSnapshot::build(nullptr)->rows(), 0);
}
