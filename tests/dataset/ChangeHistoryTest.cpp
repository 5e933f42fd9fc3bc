// Undo and redo of every kind of change on a dataset, the saved state, and the memory budget.
#include <gtest/gtest.h>

#include <functional>

#include "EditingFixtures.h"
#include "core/TextMessage.h"
#include "dataset/ChangeHistory.h"

namespace {

// All bits set, the largest size_t: as the budget for push, no step is refused for its size.
constexpr std::size_t kNoLimit = ~std::size_t(0);

// Four columns with the class column last, the table each test starts from.
const Rows kRows = {{"a", "1", "x", "k1"}, {"b", "2", "y", "k2"}, {"c", "3", "z", "k1"}};

// Everything a step must bring back: cells, names, settings, flags and encoding; the file name stays as it
// is.
struct State {
    Rows cells;
    int rows, cols, classCol;
    std::string missing, separator;
    // Empty when the document has no continuous flags.
    std::optional<Flags> flags;
    std::vector<std::string> names;
    TextEncoding encoding;
    // The defaulted comparison lets a whole state be checked with EXPECT_EQ and ASSERT_NE.
    bool operator==(const State&) const = default;
};

State stateOf(const mApp& doc) {
    const mDane& t = *doc.getTable();
    std::optional<Flags> flags;
    // The flags are copied only when getContinuous gives a non-null pointer.
    if (doc.getContinuous()) flags = *doc.getContinuous();
    return {cellsOf(t),
            t.option.rows,
            t.option.cols,
            t.option.classCol,
            std::string(t.option.missingMark.view()),
            std::string(t.format.separator.view()),
            flags,
            t.names(),
            doc.encoding()};
}

// `before` makes the recorder for exactly what `change` will touch and runs before it; finish on
// that recorder gives the step.
struct Case {
    const char* name;
    std::function<ChangeRecorder(mApp&)> before;
    std::function<void(mApp&)> change;
};

// gtest uses this to print a parameter, showing the case's name instead of the bytes of its
// std::function members.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class EveryChange : public testing::TestWithParam<Case> {};

// deleteRange's bounds count from one and include both ends, so deleteRange(2, 3) pairs with
// columnSplice(1, 2), a first column counted from zero and a count; a splice with a count of 0
// records a paste at that place.
const Case kCases[] = {
    {"cell", [](mApp& d) { return ChangeRecorder::cell(d, 1, 2); },
     [](mApp& d) { d.getTable()->setCell(1, 2, "nowy"); }},
    {"cellNeverAssigned",
     [](mApp& d) {
         // The cell is unset before the recorder is made, so undo must bring back a never-assigned
         // cell and not an empty text.
         d.getTable()->column(0).unset(0);
         return ChangeRecorder::cell(d, 0, 0);
     },
     [](mApp& d) { d.getTable()->setCell(0, 0, "jest"); }},
    {"columns",
     [](mApp& d) {
         // Columns 1 and 3 are the ones the two replacements touch: "2" lies in column 1 and "k1"
         // in column 3.
         return ChangeRecorder::columns(d, {1, 3});
     },
     [](mApp& d) { d.replaceText("2", "dwa", false, 0), d.replaceText("k1", "K", false, 0); }},
    {"deleteColumns", [](mApp& d) { return ChangeRecorder::columnSplice(d, 1, 2); },
     [](mApp& d) { d.deleteRange(2, 3, Axis::Columns); }},
    {"deleteClassColumn", [](mApp& d) { return ChangeRecorder::columnSplice(d, 3, 1); },
     [](mApp& d) { d.deleteRange(4, 4, Axis::Columns); }},
    {"deleteEveryColumn", [](mApp& d) { return ChangeRecorder::columnSplice(d, 0, 4); },
     [](mApp& d) { d.deleteRange(1, 4, Axis::Columns); }},
    {"pasteColumns", [](mApp& d) { return ChangeRecorder::columnSplice(d, 1, 0); },
     [](mApp& d) { d.pasteText("p\tq\tr\t\r\n", Axis::Columns, 1); }},
    {"deleteRows", [](mApp& d) { return ChangeRecorder::rowSplice(d, 0, 2); },
     [](mApp& d) { d.deleteRange(1, 2, Axis::Rows); }},
    {"pasteRows", [](mApp& d) { return ChangeRecorder::rowSplice(d, 3, 0); },
     [](mApp& d) { d.pasteText("p\tq\tr\ts\t\r\n", Axis::Rows, 3); }},
    {"moveColumn", [](mApp& d) { return ChangeRecorder::moved(d, Axis::Columns, 0, 2); },
     [](mApp& d) { d.moveColumn(0, 2); }},
    {"moveRow", [](mApp& d) { return ChangeRecorder::moved(d, Axis::Rows, 2, 0); },
     [](mApp& d) { d.getTable()->moveRow(2, 0); }},
    {"wholeTable", [](mApp& d) { return ChangeRecorder::table(d); },
     [](mApp& d) { d.transformType1(Type1Mode::ColumnNumbering, 0); }},
    {"indicatorColumns", [](mApp& d) { return ChangeRecorder::table(d); },
     [](mApp& d) { d.transformType1(Type1Mode::Binary, 0); }},
    {"otherEncoding", [](mApp& d) { return ChangeRecorder::table(d); },
     [](mApp& d) { d.convertEncoding(TextEncoding::Utf8); }},
    {"renameColumn", [](mApp& d) { return ChangeRecorder::columns(d, {2}); },
     [](mApp& d) { d.getTable()->column(2).setName("new"); }},
    {"settings", [](mApp& d) { return ChangeRecorder::settings(d); },
     [](mApp& d) {
         mOption o = d.getOption();
         // One settings recorder covers the option, the format and the flags: classCol, missing
         // mark, separator and flags all change in one step.
         o.classCol = 0, o.missingMark = "-";
         d.setOption(o);
         d.setFormat(namedFormat(FormatType::C45).format());
         d.setContinuous({0, 0, 0, 1});
     }},
};

INSTANTIATE_TEST_SUITE_P(, EveryChange, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Each instantiation is named after its case, such as
                             // EveryChange/cell.
                             return std::string(info.param.name);
                         });

}  // namespace

TEST_P(EveryChange, UndoBringsBackTheStateBeforeAndRedoTheStateAfter) {
    auto doc = dataset(kRows);
    // Names and flags are set first, so each step must also bring them back.
    doc->getTable()->setNames({"letter", "number", "other", "class"});
    doc->setContinuous({1, 1, 0, 1});
    // The recorder is made before `original` is taken, because the cellNeverAssigned case unsets a
    // cell inside `before`.
    ChangeRecorder before = GetParam().before(*doc);
    const State original = stateOf(*doc);
    GetParam().change(*doc);
    const State changed = stateOf(*doc);
    // A case whose change did nothing would let the undo checks pass without testing anything.
    ASSERT_NE(changed, original);

    ChangeHistory history;
    ASSERT_TRUE(history.push(before.finish(GetParam().name), kNoLimit));
    EXPECT_TRUE(history.modified());
    // Two rounds show that a step undone and redone can be undone again.
    for (int round = 0; round < 2; ++round) {
        history.undo(*doc);
        EXPECT_EQ(stateOf(*doc), original) << "round " << round;
        EXPECT_FALSE(history.modified());
        history.redo(*doc);
        EXPECT_EQ(stateOf(*doc), changed) << "round " << round;
        EXPECT_TRUE(history.modified());
    }
}

// Only Save As renames a document: taking back a change made under the old name keeps the new one, so that
// the next Save does not write over the old file.
TEST(ChangeHistory, UndoAndRedoKeepTheFileNameOfTheLastSaveAs) {
    auto doc = dataset(kRows);
    doc->setFileName("a.d");
    ChangeHistory history;
    ChangeRecorder cell = ChangeRecorder::cell(*doc, 0, 0);
    doc->getTable()->setCell(0, 0, "q");
    ASSERT_TRUE(history.push(cell.finish("cell"), kNoLimit));
    ChangeRecorder preset = ChangeRecorder::settings(*doc);
    doc->setFormat(namedFormat(FormatType::C45).format());
    doc->setFileName("a.data");  // the preset's suffix
    ASSERT_TRUE(history.push(preset.finish("Format C4.5"), kNoLimit));
    doc->setFileName("b.data");  // Save As
    history.undo(*doc);
    history.undo(*doc);
    EXPECT_EQ(doc->getTable()->text(0, 0), "a");
    // Both undos bring the format back to the default, the Knn preset.
    EXPECT_EQ(doc->getTable()->format, mFormat());
    EXPECT_EQ(doc->fileName(), "b.data");
    history.redo(*doc);
    history.redo(*doc);
    EXPECT_EQ(doc->getTable()->text(0, 0), "q");
    EXPECT_EQ(doc->fileName(), "b.data");
}

TEST(ChangeRecorder, RollbackLeavesTheDatasetAsBefore) {
    auto doc = dataset(kRows);
    const State original = stateOf(*doc);
    ChangeRecorder before = ChangeRecorder::table(*doc);
    doc->getTable()->setCell(0, 0, "half done");
    // rollback puts the recorded table back without producing a step.
    before.rollback();
    EXPECT_EQ(stateOf(*doc), original);
}

// A whole-table change is "unchanged" only when every cell, setting and flag is as it was.
TEST(ChangeRecorder, AWholeTableChangeThatChangedNothingSaysSo) {
    struct Case {
        const char* name;
        std::function<void(mApp&)> change;
        bool unchanged;
    } cases[] = {
        {"nothing", [](mApp&) {}, true},
        {"same text written again", [](mApp& d) { d.getTable()->setCell(2, 1, "3"); }, true},
        {"one cell, the last", [](mApp& d) { d.getTable()->setCell(2, 3, "k3"); }, false},
        {"a cell unassigned", [](mApp& d) { d.getTable()->column(0).unset(1); }, false},
        {"a flag",
         [](mApp& d) {
             d.setContinuous({0, 1, 0, 0});
         },
         false},
        {"the class column", [](mApp& d) { d.getTable()->option.classCol = 0; }, false},
        {"a column more", [](mApp& d) { d.getTable()->appendColumns(1); }, false},
        {"a name", [](mApp& d) { d.getTable()->column(1).setName("n"); }, false},
        {"the encoding", [](mApp& d) { d.convertEncoding(TextEncoding::Utf8); }, false},
        {"continuous columns only, type 2", [](mApp& d) { d.transformType2(Type2Procedure::Vectors, true); },
         true},
    };
    for (const Case& c : cases) {
        auto doc = dataset(kRows);
        // Every column is flagged continuous before recording, so setting {0, 1, 0, 0} changes
        // three flags, while the type 2 transform limited to continuous columns is expected to
        // leave everything as it was.
        doc->setContinuous({1, 1, 1, 1});
        ChangeRecorder before = ChangeRecorder::table(*doc);
        c.change(*doc);
        EXPECT_EQ(before.leftUnchanged(), c.unchanged) << c.name;
    }
    auto doc = dataset(kRows);
    ChangeRecorder cell = ChangeRecorder::cell(*doc, 0, 0);
    EXPECT_FALSE(cell.leftUnchanged());  // only a whole-table change is compared
}

// A pair's step whose partner kept none becomes the document's own; other links stay.
TEST(ChangeHistory, UnlinkFreesTheStepsOfOneLink) {
    auto doc = dataset(kRows);
    ChangeHistory history;
    for (std::uint64_t link : {7u, 9u}) {
        ChangeRecorder before = ChangeRecorder::cell(*doc, 0, 0);
        doc->getTable()->setCell(0, 0, "x" + std::to_string(link));
        auto step = before.finish("edit");
        // Each of the two steps carries its own link, 7 and then 9.
        step->setLink(link);
        history.push(std::move(step), kNoLimit);
    }
    // After one undo the link-9 step is next to redo and the link-7 step next to undo.
    history.undo(*doc);
    history.unlink(9);
    history.unlink(7);
    EXPECT_EQ(history.nextRedo()->link(), 0u);
    EXPECT_EQ(history.nextUndo()->link(), 0u);
    history.push(ChangeRecorder::settings(*doc).finish("s"), kNoLimit);
    history.linkNewest(5);
    // No step holds link 7 any more, so the newest step keeps link 5.
    history.unlink(7);
    EXPECT_EQ(history.nextUndo()->link(), 5u);
}

TEST(ChangeRecorder, ACellOutsideTheTableIsRefused) {
    auto doc = dataset(kRows);
    // Row 3 and column 4 are each one past the 3×4 table.
    EXPECT_THROW(ChangeRecorder::cell(*doc, 3, 0), TextMessage);
    EXPECT_THROW(ChangeRecorder::cell(*doc, 0, 4), TextMessage);
}

TEST(ChangeHistory, StepsKeepOnlyWhatTheyChanged) {
    Rows big;
    // 20000 rows make a whole column's texts far larger than the 1024 bytes a single cell's step
    // may take.
    for (int r = 0; r < 20000; ++r) big.push_back({std::to_string(r), "v" + std::to_string(r % 7), "x"});
    auto doc = dataset(big);
    ChangeRecorder cell = ChangeRecorder::cell(*doc, 5, 0);
    doc->getTable()->setCell(5, 0, "edited");
    EXPECT_LT(cell.finish("cell")->bytes(), 1024u);
    // Measured before the deletion removes the column.
    const std::size_t column = doc->getTable()->column(0).bytes();
    ChangeRecorder one = ChangeRecorder::columnSplice(*doc, 0, 1);
    doc->deleteRange(1, 1, Axis::Columns);
    const std::size_t oneColumn = one.finish("cut")->bytes();
    EXPECT_GT(oneColumn, big.size());     // the column's texts are kept ...
    EXPECT_LT(oneColumn, column + 1024);  // ... and nothing more
}

TEST(ChangeHistory, SavedStateFollowsUndoAndRedo) {
    auto doc = dataset(kRows);
    ChangeHistory history;
    auto edit = [&](const char* text) {
        ChangeRecorder before = ChangeRecorder::cell(*doc, 0, 0);
        doc->getTable()->setCell(0, 0, text);
        history.push(before.finish("cell"), kNoLimit);
    };
    edit("one");
    // The document holds "one" when marked saved.
    history.markSaved();
    EXPECT_FALSE(history.modified());
    edit("two");
    EXPECT_TRUE(history.modified());
    history.undo(*doc);
    EXPECT_FALSE(history.modified());  // back at what the file holds
    history.undo(*doc);
    // Undoing past the saved state counts as modified again.
    EXPECT_TRUE(history.modified());
    history.redo(*doc);
    EXPECT_FALSE(history.modified());
    // A new change drops what could be redone: the saved state ("one") is the current one again only by undo.
    edit("three");
    EXPECT_EQ(history.nextRedo(), nullptr);
    history.undo(*doc);
    EXPECT_FALSE(history.modified());
}

TEST(ChangeHistory, AStepLargerThanTheBudgetIsNotKeptNorAnyBeforeIt) {
    auto doc = dataset(kRows);
    ChangeHistory history;
    ChangeRecorder cell = ChangeRecorder::cell(*doc, 0, 0);
    doc->getTable()->setCell(0, 0, "q");
    ASSERT_TRUE(history.push(cell.finish("cell"), kNoLimit));
    history.markSaved();
    ChangeRecorder table = ChangeRecorder::table(*doc);
    doc->transformType1(Type1Mode::ColumnNumbering, 0);
    // The 100-byte budget is below the whole-table step, so push refuses it and drops the earlier
    // cell step too.
    EXPECT_FALSE(history.push(table.finish("type 1"), 100));
    EXPECT_EQ(history.nextUndo(), nullptr);
    EXPECT_TRUE(history.modified());  // the table differs from the file and nothing leads back
}

TEST(ChangeHistory, TheBudgetDropsTheOldestStepsOfAllDocuments) {
    auto first = dataset(kRows), second = dataset(kRows);
    ChangeHistory a, b;
    auto edit = [](mApp& doc, ChangeHistory& h, const char* name) {
        // All four columns are recorded, so the three steps are about the same size and the first
        // one's bytes stand for each.
        ChangeRecorder before = ChangeRecorder::columns(doc, {0, 1, 2, 3});
        doc.replaceText("a", name, false, 0);
        h.push(before.finish(name), kNoLimit);
        return h.nextUndo()->bytes();
    };
    const std::size_t size = edit(*first, a, "a1");
    edit(*second, b, "b1");
    edit(*first, a, "a2");
    // A budget of two and a half steps forces the oldest step of the two histories out.
    keepWithinBudget({&a, &b}, 2 * size + size / 2);  // room for two of the three
    ASSERT_NE(a.nextUndo(), nullptr);
    EXPECT_EQ(a.nextUndo()->name(), "a2");
    a.undo(*first);
    EXPECT_EQ(a.nextUndo(), nullptr);  // "a1", the oldest, went first
    EXPECT_TRUE(a.modified());         // ... and its change is still in the data
    ASSERT_NE(b.nextUndo(), nullptr);
    EXPECT_EQ(b.nextUndo()->name(), "b1");
}
