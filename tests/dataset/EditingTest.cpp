// Replace, paste, delete and the copy text on a dataset.
#include <gtest/gtest.h>

#include "EditingFixtures.h"
#include "core/Messages.h"

TEST(Replace, WholeCellsOnlyInAllColumnsOrOne) {
    const Rows rows = {{"a", "abc", "A", "x"}, {"a", "a", "", "y"}};
    auto all = dataset(rows);
    all->replaceText("a", "b", false, 0);
    EXPECT_EQ(cellsOf(*all), (Rows{{"b", "abc", "A", "x"}, {"b", "b", "", "y"}}));
    auto empty = dataset(rows);
    empty->replaceText("", "pusty", false, 0);  // an empty what finds the empty cells
    EXPECT_EQ(cellsOf(*empty)[1][2], "pusty");
    for (int col : {-1, 0, 4, 99}) {  // a bad index means the first column
        auto one = dataset(rows);
        one->replaceText("a", "b", true, col);
        EXPECT_EQ(cellsOf(*one), (Rows{{"b", "abc", "A", "x"}, {"b", "a", "", "y"}})) << col;
    }
    auto second = dataset(rows);
    second->replaceText("a", "b", true, 1);
    EXPECT_EQ(cellsOf(*second), (Rows{{"a", "abc", "A", "x"}, {"a", "b", "", "y"}}));
}

TEST(Paste, ParsingOfClipboardText) {
    struct Case {
        std::string text;
        Rows inserted;  // rows added above the table's single row "t1", "t2"
    };
    const std::string unset = txt::kEmptyValue;
    const Case cases[] = {
        {"x\ty\t\r\nz\tw\t\r\n", {{"x", "y"}, {"z", "w"}}},
        {"x\ty\t\r\nz\tw\t", {{"x", "y"}, {"z", "w"}}},  // the last line needs no line end
        {"x\ty\t\nz\tw\t\n", {{"x", "y"}, {"z", "w"}}},  // bare line feeds
        // Spreadsheet lines: the text after the last TAB is a cell too; no final line end is needed.
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\r\nb\r\n", {{"a", "b"}}},         // one column of two cells: 2 x 1 goes in transposed
        {"x\ty", {{"x", "y"}}},               // one line without a line end
        {"\t\tq\t\r\n", {{"", ""}}},          // two TABs give an empty cell
        {"x\ty\t\r\nz\t\r\n", {{"x", "z"}}},  // the last line gives the width: 2 x 1
        {"x\t\r\ny\tz\t\r\n", {{"x", unset}, {"y", "z"}}},  // a short line leaves cells unset
        {"x\ty\t\r\nlast\r\n", {{"x", "last"}}},            // a last line of one cell: width 1
        {"x\ty\t\r\n\r\n\r\n", {{"x", "y"}}},               // empty lines at the end give no rows
        {"a\tb\tc\r\n\r\nd\te\tf\r\n", {{"a", "b"}, {unset, unset}, {"d", "e"}}},  // an empty line: no cells
    };
    for (const auto& c : cases) {
        auto doc = dataset({{"t1", "t2"}});
        doc->pasteText(c.text, Axis::Rows, 0);
        Rows expected = c.inserted;
        expected.push_back({"t1", "t2"});
        EXPECT_EQ(cellsOf(*doc), expected) << c.text;
    }
}

TEST(Paste, NothingFromEmptyTextOrTextStartingWithALineEnd) {
    for (std::string text : {"", "\r\nx\ty\t\r\n", "\nx\t\n", "\r\n\r\n"}) {
        auto doc = dataset({{"t1", "t2"}});
        doc->pasteText(text, Axis::Rows, 0);
        EXPECT_EQ(cellsOf(*doc), (Rows{{"t1", "t2"}})) << text;
    }
}

TEST(Paste, PositionOrientationAndLongCells) {
    auto doc = dataset({{"a", "b"}, {"c", "d"}});
    doc->getTable()->option.classCol = 1;
    doc->setContinuous({1, 0});
    doc->pasteText("x\ty\t\r\n", Axis::Rows, 99);  // beyond the end appends
    EXPECT_EQ(cellsOf(*doc), (Rows{{"a", "b"}, {"c", "d"}, {"x", "y"}}));
    doc->pasteText("1\t2\t3\t4\t\r\n", Axis::Columns, 1);  // one line as columns: one column, transposed
    EXPECT_EQ(cellsOf(*doc), (Rows{{"a", "1", "b"}, {"c", "2", "d"}, {"x", "3", "y"}}));
    EXPECT_EQ(doc->getTable()->option.classCol, 2);  // the class stays the class
    EXPECT_EQ(*doc->getContinuous(),
              (Flags{1, 0, 0}));                  // each column keeps its flag; the new one is symbolic
    doc->pasteText("9\t\r\n", Axis::Columns, 9);  // columns after the class column leave it alone
    EXPECT_EQ(doc->getTable()->option.classCol, 2);
    EXPECT_EQ(*doc->getContinuous(), (Flags{1, 0, 0, 0}));
    doc->pasteText("5\t6\t7\t\r\n", Axis::Columns, 0);
    EXPECT_EQ(doc->getTable()->option.classCol, 3);
    doc->pasteText("p\t\r\nq\t\r\n", Axis::Columns,
                   0);  // two lines of one cell: one column, short of one row
    EXPECT_EQ(cellsOf(*doc)[2][0], txt::kNoData);
    EXPECT_EQ(doc->getTable()->option.classCol, 4);
    const std::string longCell(5000, 'L');
    auto wide = dataset({{"a"}});
    wide->pasteText(longCell + "\t\r\n", Axis::Rows, 0);
    EXPECT_EQ(cellsOf(*wide)[0][0], longCell);
}

TEST(DeleteRange, ColumnsTakeTheirFlagsAlong) {
    auto doc = dataset({{"1", "2", "3", "4", "5", "6"}});
    doc->setContinuous({1, 0, 0, 1, 1, 0});
    doc->getTable()->option.classCol = 5;
    doc->deleteRange(4, 2, Axis::Columns);
    EXPECT_EQ(cellsOf(*doc), (Rows{{"1", "5", "6"}}));
    EXPECT_EQ(*doc->getContinuous(), (Flags{1, 1, 0}));
    EXPECT_EQ(doc->getTable()->option.classCol, 2);
    doc->deleteRange(0, 99, Axis::Columns);  // clamped to the first and last column: every column goes
    EXPECT_EQ(doc->getTable()->cols(), 0);
    EXPECT_TRUE(doc->getContinuous()->empty());
}

TEST(DeleteRange, RowsAreClampedAndEveryRowIsKept) {
    Rows rows;
    for (int i = 1; i <= 10; ++i) rows.push_back({std::to_string(i)});
    auto doc = dataset(rows);
    doc->deleteRange(1, 10, Axis::Rows);  // every row: nothing is deleted
    EXPECT_EQ(doc->getTable()->rows(), 10);
    doc->deleteRange(99, 7, Axis::Rows);
    EXPECT_EQ(cellsOf(*doc), (Rows(rows.begin(), rows.begin() + 6)));
    doc->deleteRange(-5, 2, Axis::Rows);
    EXPECT_EQ(cellsOf(*doc), (Rows(rows.begin() + 2, rows.begin() + 6)));
}

TEST(CopyText, RowsAndColumnsAsTheClipboardHoldsThem) {
    auto doc = dataset({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    EXPECT_EQ(doc->copyText(3, 1, Axis::Rows), "a\tb\tc\t\r\nd\te\tf\t\r\ng\th\ti\t\r\n");
    EXPECT_EQ(doc->copyText(2, 2, Axis::Rows), "d\te\tf\t\r\n");
    EXPECT_EQ(doc->copyText(3, 2, Axis::Columns), "b\tc\t\r\ne\tf\t\r\nh\ti\t\r\n");
    EXPECT_EQ(doc->copyText(1, 99, Axis::Columns), doc->copyText(1, 3, Axis::Columns));
}

TEST(CopyText, PastesBackAsItWas) {
    auto doc = dataset({{"a", "b"}, {"c", "d"}, {"e", "f"}});
    const std::string rows = doc->copyText(1, 2, Axis::Rows);
    doc->pasteText(rows, Axis::Rows, 3);
    EXPECT_EQ(cellsOf(*doc), (Rows{{"a", "b"}, {"c", "d"}, {"e", "f"}, {"a", "b"}, {"c", "d"}}));
    auto one = dataset({{"a", "b"}, {"c", "d"}});
    one->pasteText(one->copyText(2, 2, Axis::Rows), Axis::Rows, 0);  // a single copied row pastes too
    EXPECT_EQ(cellsOf(*one), (Rows{{"c", "d"}, {"a", "b"}, {"c", "d"}}));
    auto cols = dataset({{"a", "b"}, {"c", "d"}, {"e", "f"}});
    cols->pasteText(cols->copyText(2, 2, Axis::Columns), Axis::Columns, 0);
    EXPECT_EQ(cellsOf(*cols), (Rows{{"b", "a", "b"}, {"d", "c", "d"}, {"f", "e", "f"}}));
}
