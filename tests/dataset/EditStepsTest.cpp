// The editing commands as undoable changes: each makes the dataset's own change, keeps only what it
// touched, and its step takes the change back and does it again.
#include "dataset/EditSteps.h"

#include <gtest/gtest.h>

#include <functional>

#include "EditingFixtures.h"

namespace {

// Column 1 holds 1, 2 and 4, so DivideByMax below gives 4 as the maximum and 0.25, 0.5 and 1; "a"
// sits in columns 0 and 2, so replace touches two columns.
const Rows kRows = {{"a", "1", "x", "k1"}, {"b", "2", "a", "k2"}, {"c", "4", "z", "k1"}};

// Everything a step must put back: cells, class column, continuous flags and attribute names; the
// defaulted == compares all four.
struct Snapshot {
    Rows cells;
    int classCol;
    Flags flags;
    std::vector<std::string> names;
    bool operator==(const Snapshot&) const = default;
};

// Dereferences the continuous flags, so every document given here must have flags set first.
Snapshot of(const mApp& doc) {
    return {cellsOf(doc), doc.getTable()->option.classCol, *doc.getContinuous(), doc.getTable()->names()};
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<ChangeStep>(mApp&)> command;
    Rows expected;
};

// Lets gtest print a failing case by its name instead of the bytes of the std::function.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class EditStep : public testing::TestWithParam<Case> {};

// Cut takes the range in either order: 3 and 2 remove the second and third columns; 9 and 2 for
// rows keep only the first row.
const Case kCases[] = {
    {"cutColumns",
     [](mApp& d) { return cutStep(d, 3, 2, Axis::Columns); },
     {{"a", "k1"}, {"b", "k2"}, {"c", "k1"}}},
    {"cutRows", [](mApp& d) { return cutStep(d, 9, 2, Axis::Rows); }, {{"a", "1", "x", "k1"}}},
    {"pasteRows",
     [](mApp& d) { return pasteStep(d, "p\tq\tr\ts\r\n", Axis::Rows, 1); },
     {{"a", "1", "x", "k1"}, {"p", "q", "r", "s"}, {"b", "2", "a", "k2"}, {"c", "4", "z", "k1"}}},
    {"pasteColumns",
     [](mApp& d) { return pasteStep(d, "p\r\nq\r\nr\r\n", Axis::Columns, 0); },
     {{"p", "a", "1", "x", "k1"}, {"q", "b", "2", "a", "k2"}, {"r", "c", "4", "z", "k1"}}},
    {"replace",
     [](mApp& d) { return replaceStep(d, "a", "A", false, 0); },
     {{"A", "1", "x", "k1"}, {"b", "2", "A", "k2"}, {"c", "4", "z", "k1"}}},
    {"standardize",
     [](mApp& d) {
         // Only the second column changes, as the expected rows show.
         return standardizeStep(d, StandardizeMethod::DivideByMax, 1, StandardizeScope::Column, 2);
     },
     {{"a", "0.25", "x", "k1"}, {"b", "0.5", "a", "k2"}, {"c", "1", "z", "k1"}}},
};

// The empty prefix and the name generator give each instance its command's name.
INSTANTIATE_TEST_SUITE_P(, EditStep, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.name);
});

}  // namespace

// The attribute names go and come back with their columns.
TEST_P(EditStep, ChangesTheDataAndTakesItBack) {
    auto doc = dataset(kRows);
    doc->getTable()->setNames({"letter", "number", "other", "class"});
    doc->getTable()->option.classCol = 3;
    // Flags must be set before of() is called, and the class column and names let the test check
    // that cut and paste carry them along.
    doc->setContinuous({0, 1, 0, 0});
    const Snapshot original = of(*doc);
    std::unique_ptr<ChangeStep> step = GetParam().command(*doc);
    ASSERT_TRUE(step);
    EXPECT_EQ(cellsOf(*doc), GetParam().expected);
    const Snapshot changed = of(*doc);
    // The first swap undoes the change and the second redoes it, so one step serves both
    // directions.
    step->swap(*doc);
    EXPECT_EQ(of(*doc), original);
    step->swap(*doc);
    EXPECT_EQ(of(*doc), changed);
}

// Each step carries the Polish label of its command.
TEST(EditSteps, NamedAfterTheirCommands) {
    auto doc = dataset(kRows);
    EXPECT_EQ(cutStep(*doc, 1, 1, Axis::Columns)->name(), "Wytnij");
    EXPECT_EQ(pasteStep(*doc, "p\tq\tr\r\n", Axis::Rows, 0)->name(), "Wklej");
    EXPECT_EQ(replaceStep(*doc, "p", "P", false, 0)->name(), "Zamień");
    EXPECT_EQ(standardizeStep(*doc, StandardizeMethod::DivideByMax, 1, StandardizeScope::All, 1)->name(),
              "Standaryzacja");
}

TEST(EditSteps, NoStepWhenTheDataStay) {
    auto doc = dataset(kRows);
    // Rows 1 to 3 are every row, and deleting every row is refused, so no step is made.
    EXPECT_EQ(cutStep(*doc, 1, 3, Axis::Rows), nullptr);  // every row: nothing is deleted
    EXPECT_EQ(pasteStep(*doc, "", Axis::Rows, 0), nullptr);
    // Text starting with a line end pastes nothing.
    EXPECT_EQ(pasteStep(*doc, "\r\nx\t\r\n", Axis::Columns, 0), nullptr);
    EXPECT_EQ(replaceStep(*doc, "nowhere", "x", false, 0), nullptr);
    EXPECT_EQ(replaceStep(*doc, "a", "a", false, 0), nullptr);
    EXPECT_EQ(standardizeStep(*doc, StandardizeMethod::DivideByMax, 1, StandardizeScope::Continuous, 1),
              nullptr);
    // None of the refused commands touched a cell.
    EXPECT_EQ(cellsOf(*doc), kRows);
    mApp empty("empty.data");
    EXPECT_EQ(cutStep(empty, 1, 1, Axis::Columns), nullptr);
    EXPECT_EQ(pasteStep(empty, "a\t\r\n", Axis::Rows, 0), nullptr);
}

TEST(EditSteps, ReplaceKeepsOnlyTheColumnsHoldingTheText) {
    Rows rows;
    // Column 1 cycles v0, v1, v2 and column 2 is all "w" except one cell set just below.
    for (int r = 0; r < 5000; ++r) rows.push_back({std::to_string(r), "v" + std::to_string(r % 3), "w"});
    rows[4321][2] = "v1";
    const mDane table = tableOf(rows);
    EXPECT_EQ(columnsHolding(table, "v1", false, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(columnsHolding(table, "4999", false, 0), (std::vector<int>{0}));
    EXPECT_EQ(columnsHolding(table, "v1", true, 2), (std::vector<int>{2}));
    // The index is taken only with the flag on; out of range it falls back to column 0, where row
    // 17 matches.
    EXPECT_EQ(columnsHolding(table, "17", true, 7), (std::vector<int>{0}));  // a bad index: the first column
    EXPECT_EQ(columnsHolding(table, mString(), false, 0), (std::vector<int>{}));  // no cell is unassigned
    auto doc = dataset(rows);
    const std::size_t numbers = doc->getTable()->column(0).bytes();
    // Only column 2 holds "w", so the step keeps that column and is smaller than the numbers
    // column alone.
    EXPECT_LT(replaceStep(*doc, "w", "W", false, 0)->bytes(), numbers);  // the column of numbers is not kept
    EXPECT_EQ(cellsOf(*doc)[4321][2], "v1");
    EXPECT_EQ(cellsOf(*doc)[0][2], "W");
}

// Cell edits of a column of numbers (a number, a text that is no number, the text the cell holds, a cell
// never assigned) keep it a column of numbers, and their steps give every text back.
TEST(CellStep, AColumnOfNumbersStaysNumbers) {
    const std::size_t rows = 5000;
    std::vector<std::string> texts;
    // 4999 texts for 5000 rows, so the last row is never assigned.
    for (std::size_t r = 0; r + 1 < rows; ++r)
        texts.push_back(std::to_string(r * 3) + "." + std::to_string(r % 7));
    auto doc = std::make_unique<mApp>("numbers.data");
    auto table = std::make_unique<mDane>(int(rows), 1);
    table->column(0) = numbersColumn(texts, rows);
    doc->setTable(std::move(table));
    const mDane& t = *doc->getTable();
    ASSERT_TRUE(t.column(0).numeric());
    const Rows before = cellsInRoom(t);
    struct Edit {
        int row;
        const char* text;
    };
    std::vector<std::unique_ptr<ChangeStep>> steps;
    for (const Edit& e :
         {Edit{0, "-12.5"}, Edit{1, "brak"}, Edit{2, "6.2"}, Edit{int(rows) - 1, "7"}, Edit{1, "0.25"}})
        if (auto step = cellStep(*doc, e.row, 0, e.text)) steps.push_back(std::move(step));
    // Row 2 gets 2*3 "." 2%7, which is "6.2", so editing it to "6.2" makes no step; the other four
    // do.
    ASSERT_EQ(steps.size(), 4u) << "row 2 held 6.2 already";
    EXPECT_TRUE(t.column(0).numeric());
    Rows after = before;
    after[0][0] = "-12.5", after[1][0] = "0.25", after[rows - 1][0] = "7";
    EXPECT_EQ(cellsInRoom(t), after);
    // Row 1 is edited twice, so undo must run newest first: the second step saved "brak", and only
    // the first step holds the original text.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)->swap(*doc);
    EXPECT_EQ(cellsInRoom(t), before);
    // Undo brings the last row back to never assigned, not to an empty text.
    EXPECT_FALSE(t.column(0).holds(rows - 1));
    // Redo runs oldest first, so row 1 ends at "0.25".
    for (auto& step : steps) step->swap(*doc);
    EXPECT_EQ(cellsInRoom(t), after);
    EXPECT_TRUE(t.column(0).numeric());
}
