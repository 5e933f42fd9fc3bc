// The grid's editing of blocks and of the rows' order: clearing a block, pasting a block over cells and
// sorting the rows by a column, each one step that takes its change back.
#include "dataset/BlockSteps.h"

#include <gtest/gtest.h>

#include "EditingFixtures.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/Operations.h"

namespace {

const Rows kRows = {{"a", "1", "x", "k1"}, {"b", "2", "y", "k2"}, {"c", "4", "z", "k1"}};

// The step takes the document back to before and then forward again.
void checkUndoRedo(mApp& doc, ChangeStep& step, const Rows& before) {
    const Rows after = cellsOf(doc);
    step.swap(doc);
    EXPECT_EQ(cellsOf(doc), before);
    step.swap(doc);
    EXPECT_EQ(cellsOf(doc), after);
}

std::vector<std::string> sortedColumn(const std::vector<std::string>& values, SortOrder order) {
    auto doc = dataset(column(values));
    auto step = sortStep(*doc, 0, order);
    std::vector<std::string> out;
    for (const auto& row : cellsOf(*doc)) out.push_back(row[0]);
    return out;
}

}  // namespace

TEST(ClearBlock, PutsTheMissingMarkInTheBlockOnly) {
    auto doc = dataset(kRows);
    doc->getTable()->option.missingMark = "-";
    auto step = clearBlockStep(*doc, {6, 3, 2, 2});  // columns 2 to 6, rows 2 and 3: clamped to the table
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name(), changeName(Operation::ClearCells));
    EXPECT_EQ(cellsOf(*doc), (Rows{{"a", "1", "x", "k1"}, {"b", "-", "-", "-"}, {"c", "-", "-", "-"}}));
    checkUndoRedo(*doc, *step, kRows);
    EXPECT_FALSE(clearBlockStep(*doc, {2, 2, 4, 3})) << "already cleared: no step";
    EXPECT_FALSE(clearBlockStep(*doc, {1, 6, 1, 6})) << "outside the table";
}

TEST(PasteBlock, WritesOverCellsFromTheCurrentOne) {
    auto doc = dataset(kRows);
    auto step = pasteBlockStep(*doc, "p\tq\r\n\tr\r\n", 1, 2);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name(), changeName(Operation::PasteBlock));
    EXPECT_EQ(cellsOf(*doc), (Rows{{"a", "1", "x", "k1"}, {"b", "2", "p", "q"}, {"c", "4", "?", "r"}}));
    checkUndoRedo(*doc, *step, kRows);
    EXPECT_FALSE(pasteBlockStep(*doc, "p\tq\r\n?\tr\r\n", 1, 2)) << "the same cells: no step";
}

TEST(PasteBlock, RefusesABlockThatDoesNotFit) {
    auto doc = dataset(kRows);
    try {
        pasteBlockStep(*doc, "1\t2\r\n3\t4\r\n", 2, 3);
        FAIL() << "a block past the table was pasted";
    } catch (const TextMessage& e) {
        EXPECT_EQ(e.text(), W("Blok ze schowka (2 × 2) nie mieści się w tabeli od komórki 3*4 "
                              "(tabela ma 3 wierszy i 4 kolumn)"));
    }
    EXPECT_THROW(pasteBlockStep(*doc, "", 0, 0), TextMessage);
    EXPECT_EQ(cellsOf(*doc), kRows);
}

TEST(Sort, NumbersThenTextsThenMissing) {
    const std::string ab = W("ąb");  // the cells are Windows-1250 bytes
    const std::vector<std::string> mixed = {"10", "b",  "?", "9",  "Ala", "2.5",
                                            ab,   "-1", "B", "ab", "?",   "1e1"};
    EXPECT_EQ(sortedColumn(mixed, SortOrder::Ascending),
              (std::vector<std::string>{"-1", "2.5", "9", "10", "1e1", "ab", "Ala", ab, "B", "b", "?", "?"}));
    // Descending turns numbers and texts round; the missing cells stay last and equal cells (10 and 1e1) keep
    // their order.
    EXPECT_EQ(sortedColumn(mixed, SortOrder::Descending),
              (std::vector<std::string>{"b", "B", ab, "Ala", "ab", "10", "1e1", "9", "2.5", "-1", "?", "?"}));
}

TEST(Sort, StableAndOneStep) {
    auto doc = dataset({{"2", "first"}, {"1", "a"}, {"2", "second"}, {"1", "b"}, {"2", "third"}});
    auto step = sortStep(*doc, 0, SortOrder::Descending);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name(), changeName(Operation::SortRows));
    EXPECT_EQ(cellsOf(*doc), (Rows{{"2", "first"}, {"2", "second"}, {"2", "third"}, {"1", "a"}, {"1", "b"}}));
    checkUndoRedo(*doc, *step, {{"2", "first"}, {"1", "a"}, {"2", "second"}, {"1", "b"}, {"2", "third"}});
    EXPECT_FALSE(sortStep(*doc, 0, SortOrder::Descending)) << "already in order";
}

// A column of mostly distinct texts is stored without a dictionary: its order comes from the cells
// themselves, and a cell never assigned counts as missing.
TEST(Sort, PlainColumnsAndCellsNeverAssigned) {
    const int n = 3000;
    auto doc = std::make_unique<mApp>("big.data");
    auto table = std::make_unique<mDane>(n, 2);
    table->column(0).preferPlain();
    for (int r = 0; r < n; ++r) {
        if (r != 7) table->setText(r, 0, std::to_string((r * 7919) % n) + ".5");
        table->setText(r, 1, std::to_string(r));
    }
    doc->setTable(std::move(table));
    ASSERT_FALSE(doc->getTable()->column(0).isDictionary());
    const Rows before = cellsOf(*doc);
    auto step = sortStep(*doc, 0, SortOrder::Ascending);
    ASSERT_TRUE(step);
    const mDane& t = *doc->getTable();
    for (int r = 1; r + 1 < n; ++r)
        ASSERT_LT(std::stod(std::string(t.text(r - 1, 0))), std::stod(std::string(t.text(r, 0))));
    EXPECT_FALSE(t.assigned(n - 1, 0));
    EXPECT_EQ(t.text(n - 1, 1), "7") << "the row moves whole";
    checkUndoRedo(*doc, *step, before);
}

// Columns kept as numbers (a few cells of them texts, the last never assigned), as read from a file of
// numbers: sorted by one of them, every row moves whole, the columns stay numbers, and the undo takes
// the rows back.
TEST(Sort, ColumnsOfNumbersStayNumbers) {
    const int n = 6000, cols = 3;
    auto doc = std::make_unique<mApp>("numbers.data");
    auto table = std::make_unique<mDane>(n, cols);
    for (int c = 0; c < cols; ++c) {
        std::vector<std::string> texts;
        for (int r = 0; r + 1 < n; ++r)
            texts.push_back(r % 101 == 5 ? (r % 2 ? "?" : "x")
                                         : std::to_string((r * 7919 + c) % 10007) + "." + std::to_string(c));
        table->column(c) = numbersColumn(texts, std::size_t(n));
    }
    doc->setTable(std::move(table));
    auto cells = [&doc] { return cellsInRoom(*doc->getTable()); };
    const Rows before = cells();
    auto step = sortStep(*doc, 1, SortOrder::Descending);
    ASSERT_TRUE(step);
    const mDane& t = *doc->getTable();
    for (int c = 0; c < cols; ++c) EXPECT_TRUE(t.column(c).numeric()) << c;
    std::vector<std::vector<std::string>> want(before.begin(), before.end());
    std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) {
        // Descending: the text "x", the numbers from the largest, then the missing mark and the cell never
        // assigned.
        auto rank = [](const std::string& s) { return s == "x" ? 0 : s == "?" || s.empty() ? 2 : 1; };
        if (rank(a[1]) != rank(b[1])) return rank(a[1]) < rank(b[1]);
        return rank(a[1]) == 1 && std::stod(a[1]) > std::stod(b[1]);
    });
    EXPECT_EQ(cells(), want);
    step->swap(*doc);
    EXPECT_EQ(cells(), before);
    for (int c = 0; c < cols; ++c) EXPECT_TRUE(t.column(c).numeric()) << c;
}
