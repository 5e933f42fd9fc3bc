/*
 * Tests of the mDane table: building it and reading cells with range checks, moving, inserting and
 * deleting rows and columns while option.rows, option.cols and option.classCol follow the table,
 * copying cells as tab-separated text, reading and writing numbers, replacing whole cells, and
 * numbering a column's values by first occurrence. The helper `message` turns a thrown TextMessage
 * into its text, so an expected error is compared with a constant from Messages.h. The last test
 * drives a Column alone through twenty rewrites of every row and bounds the size of its pool.
 */
#include "core/mDane.h"

#include <gtest/gtest.h>

#include "../TableFixtures.h"
#include "core/Messages.h"
#include "core/TextMessage.h"

namespace {

// Returns the text of a TextMessage thrown by f, or an empty string when nothing is thrown; other
// exceptions pass through, so a comparison with a txt constant fails both when nothing is thrown
// and when another message is.
std::string message(const std::function<void()>& f) {
    try {
        f();
    } catch (const TextMessage& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(mDane, ConstructionAndCoordinates) {
    mDane t(3, 2, "0");
    // With two columns the class column is 1, the last one.
    EXPECT_EQ(t.option.classCol, 1);
    EXPECT_EQ(t.option.rows, 3);
    EXPECT_EQ(t.option.cols, 2);
    EXPECT_STREQ(t.cellText(2, 1), "0");
    EXPECT_EQ(message([&] { t.cellText(3, 0); }), txt::kRowOutOfRange);
    EXPECT_EQ(message([&] { t.cellText(0, 2); }), txt::kColOutOfRange);
    EXPECT_EQ(message([&] { t.cellText(-1, 9); }), txt::kRowOutOfRange);  // the row is tested first

    // Built without a fill text, a cell gives the same text a never-assigned mString gives.
    mDane unfilled(1, 1);
    EXPECT_STREQ(unfilled.cellText(0, 0), "Ten mString jest pusty!");
    // With no rows cellText gives "?" even for coordinates that would be out of range, instead of
    // throwing.
    mDane empty(0, 5);
    EXPECT_FALSE(empty.hasData());
    EXPECT_STREQ(empty.cellText(7, 7), "?");
}

TEST(mDane, MoveRowsAndColumns) {
    mDane t = tableOf({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    // moveRow(0, 2) takes row 0 out and puts it at index 2, so B and C move up one row.
    t.moveRow(0, 2);
    EXPECT_EQ(cellsOf(t), (std::vector<std::vector<std::string>>{{"B", "b"}, {"C", "c"}, {"A", "a"}}));
    EXPECT_EQ(t.option.classCol, 1);
    t.moveColumn(1, 0);
    EXPECT_EQ(cellsOf(t)[0], (std::vector<std::string>{"b", "B"}));
    t.moveColumn(0, 5);  // outside: nothing
    EXPECT_EQ(cellsOf(t)[0], (std::vector<std::string>{"b", "B"}));
}

TEST(mDane, InsertRowsAlongTheLongerSide) {
    mDane wide = tableOf({{"1", "2", "3", "4"}});
    mDane tall = tableOf({{"1"}, {"2"}, {"3"}, {"4"}});
    for (const mDane* block : {&wide, &tall}) {
        mDane t(3, 4, "x");
        // The 1×4 and the 4×1 block give the same inserted row: a block is read along its longer
        // side.
        t.insertRows(1, *block);
        ASSERT_EQ(t.rows(), 4);
        EXPECT_EQ(t.option.rows, 4);
        EXPECT_EQ(cellsOf(t)[1], (std::vector<std::string>{"1", "2", "3", "4"}));
        EXPECT_EQ(cellsOf(t)[2], (std::vector<std::string>{"x", "x", "x", "x"}));
    }
    mDane t(2, 3, "x");
    t.insertRows(9, tableOf({{"a", "b"}}));  // beyond the end appends; short source fills brak_danych!
    EXPECT_EQ(cellsOf(t)[2], (std::vector<std::string>{"a", "b", "brak_danych!"}));
}

TEST(mDane, InsertColumnsAlongTheLongerSide) {
    mDane t(3, 1, "x");
    // Each of the source's two rows becomes one new column, cut to the table's three rows, so 4,
    // 5, 9 and 10 are dropped.
    t.insertColumns(1, tableOf({{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}));
    EXPECT_EQ(cellsOf(t),
              (std::vector<std::vector<std::string>>{{"x", "1", "6"}, {"x", "2", "7"}, {"x", "3", "8"}}));
    EXPECT_EQ(t.option.cols, 3);
    mDane u(3, 1, "x");
    // The 2×1 source is shorter than the table's three rows, so the third new cell gets the same
    // fill text as in insertRows.
    u.insertColumns(0, tableOf({{"1"}, {"2"}}));
    EXPECT_EQ(cellsOf(u),
              (std::vector<std::vector<std::string>>{{"1", "x"}, {"2", "x"}, {"brak_danych!", "x"}}));
}

TEST(mDane, DeleteRowsAndColumns) {
    mDane t = tableOf({{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}});
    t.option.classCol = 3;
    t.deleteColumns(1, 1);
    // Deleting column 1 shifts the class column left from 3 to 2.
    EXPECT_EQ(t.option.classCol, 2);
    EXPECT_EQ(cellsOf(t)[0], (std::vector<std::string>{"a", "c", "d", "e"}));
    t.deleteColumns(3, 1);  // the class column itself: the last column becomes the class column
    EXPECT_EQ(cellsOf(t)[0], (std::vector<std::string>{"a"}));
    EXPECT_EQ(t.option.classCol, 0);

    mDane r = tableOf({{"1"}, {"2"}, {"3"}});
    r.deleteRows(0, 2);  // every row: nothing happens
    EXPECT_EQ(r.rows(), 3);
    // The two arguments bound an inclusive range in either order: (2, 1) removes rows 1 and 2, as
    // (3, 1) above removed columns 1 to 3.
    r.deleteRows(2, 1);
    EXPECT_EQ(cellsOf(r), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(r.option.rows, 1);
    EXPECT_EQ(message([&] { r.deleteRows(0, 5); }), txt::kRowOutOfRange);
}

TEST(mDane, CopyToText) {
    mDane t = tableOf({{"a", "b", "c"}, {"d", "e", "f"}});
    // Every cell is followed by a tab and rows are joined by a newline; the last argument counts
    // rows, so 2 gives "b\tc\t\ne\tf\t". A start of 5, past the three columns, gives an empty
    // text.
    EXPECT_EQ(t.copyToText(0, true, 1), "a\tb\tc\t");
    EXPECT_EQ(t.copyToText(1, false, 2), "b\tc\t\ne\tf\t");
    EXPECT_EQ(t.copyToText(5, true, 1), "");
}

TEST(mDane, NumbersAndFills) {
    mDane t = tableOf({{"3.5 7", "abc"}, {"?", "1e-05"}});
    // toFloatMatrix takes each cell's first number, 0 when it has none ("abc", "?"), while
    // columnNumbers collects every number of the column's cells, here 3.5 and 7.
    EXPECT_EQ(t.toFloatMatrix(), (std::vector<float>{3.5f, 0, 0, 1e-05f}));
    EXPECT_EQ(t.columnNumbers(0), (std::vector<float>{3.5f, 7}));
    // Cells are filled row by row with mString's float format of five significant digits
    // (1234.5678 gives "1234.6"); doubles keep more digits.
    t.setFromFloats({0.1f, 2.0f, 1234.5678f, 1.0f / 3});
    EXPECT_EQ(cellsOf(t), (std::vector<std::vector<std::string>>{{"0.1", "2"}, {"1234.6", "0.33333"}}));
    t.setFromDoubles({1234567.891, 3.14159265358, 1, 0});
    EXPECT_EQ(cellsOf(t)[0], (std::vector<std::string>{"1234567.891", "3.1415927"}));
    t.setFromLongDoubles({1.5L, 2, 3, 4});
    EXPECT_STREQ(t.cellText(0, 0), "1.5");
}

TEST(mDane, ReplaceWholeCellsOnly) {
    mDane t = tableOf({{"a", "abc", "A"}, {"", "a", "b"}});
    // Only cells equal to "a" as a whole change: "abc" and "A" stay, and "a" in column 1 changes
    // too.
    t.replaceText(mString("a"), mString("b"), false, 0);
    EXPECT_EQ(cellsOf(t), (std::vector<std::vector<std::string>>{{"b", "abc", "A"}, {"", "b", "b"}}));
    t.replaceText(mString(""), mString("z"), true, 7);  // a bad column index works on the first column
    EXPECT_STREQ(t.cellText(1, 0), "z");
}

TEST(mDane, CodesFollowFirstOccurrence) {
    for (int distinct : {3, 10000}) {  // a dictionary column and one that turned plain
        // rows is half as many again as distinct (4 for 3, 15000 for 10000); as 7 shares no factor
        // with either, the first distinct rows hold each value once.
        const int rows = distinct * 3 / 2;
        mDane t(rows, 1);
        for (int r = 0; r < rows; ++r) t.setText(r, 0, "v" + std::to_string((r * 7) % distinct));
        ColumnCodes k = t.codes(0);
        EXPECT_EQ(t.distinctCount(0), k.values.size());
        ASSERT_EQ(k.values.size(), std::size_t(distinct));
        EXPECT_EQ(k.code[0], 0u);
        // values[1] is the text of row 1, so codes are given in order of first occurrence.
        EXPECT_EQ(k.values[1], "v" + std::to_string(7 % distinct));
        // Row distinct holds (distinct * 7) % distinct = 0, the value of row 0.
        EXPECT_EQ(k.code[std::size_t(distinct)], k.code[0]);
        EXPECT_EQ(distinct == 3, t.column(0).isDictionary());
    }
    mDane t(4, 1);  // a cell never assigned has a code of its own, counted once
    t.setText(0, 0, "a");
    t.setText(2, 0, "b");
    // "a", "b" and one code shared by the unassigned rows 1 and 3.
    EXPECT_EQ(t.codes(0).values.size(), 3u);
    EXPECT_EQ(t.distinctCount(0), 3u);
}

TEST(Column, PlainColumnsStayCompactUnderRewrites) {
    Column c(10000);
    for (int pass = 0; pass < 20; ++pass)
        for (std::size_t r = 0; r < c.size(); ++r) c.set(r, std::to_string(r * 31 + std::size_t(pass)));
    EXPECT_FALSE(c.isDictionary());
    EXPECT_EQ(c.text(9999), std::to_string(9999 * 31 + 19));
    // Twenty passes of 10000 distinct texts of up to six digits would need over a million bytes if
    // no space were reused; the bound allows about three bytes a row.
    EXPECT_LT(c.poolSize(), 3 * c.size() + 2048);
}
