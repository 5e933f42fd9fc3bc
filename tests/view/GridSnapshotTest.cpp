// The grid's snapshot of a table: the texts it shows, its compact storage and the widest texts of each
// column, which the grid measures for the column widths.
#include "view/GridSnapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mDane.h"

namespace {

std::vector<std::string> widest(const GridSnapshot& s, int c) {
    std::vector<std::string> out;
    for (std::string_view t : s.widestTexts(c)) out.emplace_back(t);
    return out;
}

}  // namespace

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
    EXPECT_EQ(widest(*s, 0), (std::vector<std::string>{"yes", "no"}));
    ASSERT_EQ(widest(*s, 1).size(), 4u);
    for (const std::string& t : widest(*s, 1)) EXPECT_EQ(t.size(), 5u);  // the longest texts of the column
    for (const std::string& t : widest(*s, 2)) EXPECT_EQ(t.size(), 4u);  // "v100" … "v299"
    EXPECT_LT(s->bytes(), std::size_t(rows) * 3 * 8);                    // far less than one string per cell
}

TEST(GridSnapshot, CellsNeverAssignedAreShownAndMeasured) {
    mDane table(4, 2);
    table.setCell(0, 0, "abcdef");
    table.setCell(1, 1, "b");
    auto s = GridSnapshot::build(&table);
    EXPECT_EQ(s->text(0, 0), "abcdef");
    EXPECT_EQ(s->text(3, 0), "Ten mString jest pusty!");
    EXPECT_EQ(widest(*s, 0).front(), "Ten mString jest pusty!");
}

// The widest texts by the characters' advances, each text once, in a column of a few values and in a column
// of many.
TEST(GridSnapshot, WidestTextsByTheCharactersAdvances) {
    CharWidths widths;
    widths.fill(6);
    widths['i'] = 2;
    widths['W'] = 12;
    for (char digit = '0'; digit <= '9'; ++digit) widths[std::size_t(digit)] = 1;
    const char* texts[] = {"iiiiiiii", "WWWWW", "abcdef", "iiiiiiii", "WWWW", "ab"};
    for (int distinct : {6, 20000}) {
        mDane table(distinct, 1, "x");
        for (int r = 0; r < distinct; ++r) table.setCell(r, 0, r < 6 ? texts[r] : std::to_string(r));
        EXPECT_EQ(table.column(0).isDictionary(), distinct == 6);
        auto s = GridSnapshot::build(&table, {}, &widths);
        // WWWWW 60, WWWW 48, abcdef 36, iiiiiiii 16 (once), ab 12.
        EXPECT_EQ(widest(*s, 0), (std::vector<std::string>{"WWWWW", "WWWW", "abcdef", "iiiiiiii"})) << distinct;
        // Without the advances, the longest texts.
        EXPECT_EQ(widest(*GridSnapshot::build(&table), 0).front(), "iiiiiiii") << distinct;
    }
}

TEST(GridSnapshot, TableWithoutDataIsTenByTenMissingMarks) {
    mDane table;
    table.option.missingMark = mString("-");
    auto s = GridSnapshot::build(&table);
    EXPECT_EQ(s->rows(), 10);
    EXPECT_EQ(s->cols(), 10);
    EXPECT_EQ(s->text(9, 9), "-");
    EXPECT_EQ(widest(*s, 9), std::vector<std::string>{"-"});
    EXPECT_EQ(GridSnapshot::build(nullptr)->rows(), 0);
}
