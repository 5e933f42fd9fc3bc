// Pairs of documents by their names, the partner's name after Save As, and the range Cut and Copy take from
// the mouse selection or the selected block.
#include <gtest/gtest.h>

#include "dataset/DocumentRole.h"
#include "dataset/GridSelection.h"

TEST(DocumentRole, PairingByBaseNameAndFindingThePartner) {
    // iris.d opened first (number 0), then iris.t (number 1), then iris.data (number 2).
    std::vector<DocumentRole> roles = {{false, false, 0}, {true, false, 1}};
    std::vector<std::string> names = {"/x/iris.d", "/y/iris.t"};
    pairNewDocument(roles, names, 1);
    EXPECT_TRUE(roles[0].paired && roles[1].paired);
    EXPECT_EQ(roles[1].pairNumber, 0);
    EXPECT_EQ(findPartner(roles, 0, false), 1);
    EXPECT_EQ(findPartner(roles, 0, true), 0);
    roles.push_back({false, false, 2});
    names.push_back("iris.data");
    pairNewDocument(roles, names, 2);
    EXPECT_FALSE(roles[2].paired);                    // both others are paired already
    EXPECT_EQ(findPartner({roles[0]}, 0, true), -1);  // a single document has no partner

    // a.b.t and a.c.d agree up to the first point; a.b.t is no test name (its extension is "b.t").
    std::vector<DocumentRole> other = {{false, false, 0}, {false, false, 1}};
    pairNewDocument(other, {"a.c.d", "a.b.t"}, 1);
    EXPECT_TRUE(other[0].paired && other[1].paired);
}

TEST(DocumentRole, PartnerNameAfterSaveAs) {
    struct Case {
        FormatType format;
        bool isTest;
        const char* partner;
        const char* expected;
    } cases[] = {
        {FormatType::Knn, true, "iris.t", "new.t"},
        {FormatType::Fsm, true, "iris.test", "new.test"},
        {FormatType::C45, false, "iris.data", "new.data"},
        {FormatType::User, true, "/d/iris.tes", "new.tes"},  // a user-defined format keeps its extension
        {FormatType::User, true, "noext", "new"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(partnerFileName("new.d", c.format, c.isTest, c.partner), c.expected) << c.partner;
}

TEST(GridSelection, ClickDragAndTheRangeAfterADrag) {
    GridSelection s;
    EXPECT_EQ(s.take(1, 1), (CellRange{0, 0, 1, 1}));  // nothing recorded: from (0, 0)
    s.press(3, 5);
    s.release(3, 5);
    EXPECT_EQ(s.take(7, 8), (CellRange{3, 5, 7, 8}));  // a click: to the current cell
    s.press(2, 1);
    s.release(4, 7);
    EXPECT_EQ(s.take(9, 9), (CellRange{2, 1, 4, 7}));  // a drag: to the release
    EXPECT_EQ(s.upCol(), 0);
    EXPECT_EQ(s.take(9, 9), (CellRange{2, 1, 0, 0}));  // the release is forgotten: the whole table
}

TEST(GridSelection, CutAndCopyTakeTheWholeTableWhereTheRangeHasNoCell) {
    EXPECT_EQ(wholeTableWhereUnset({2, 1, 0, 0}, 6, 10), (CellRange{1, 1, 6, 10}));  // after a drag
    EXPECT_EQ(wholeTableWhereUnset({0, 0, 1, 1}, 6, 10), (CellRange{1, 1, 6, 10}));  // nothing recorded
    EXPECT_EQ(wholeTableWhereUnset({3, 0, 4, 2}, 6, 10), (CellRange{3, 1, 4, 10}));  // a header row press
    EXPECT_EQ(wholeTableWhereUnset({0, 5, 2, 7}, 6, 10), (CellRange{1, 5, 6, 7}));
    EXPECT_EQ(wholeTableWhereUnset({3, 5, 4, 7}, 6, 10), (CellRange{3, 5, 4, 7}));
}

TEST(GridSelection, ASelectedBlockProposesItsRowsOrItsColumns) {
    struct Case {
        CellBlock block;
        bool columns;
    } cases[] = {
        {{1, 3, 6, 4}, false},  // rows 3 and 4 chosen by their numbers
        {{2, 1, 3, 10}, true},  // columns 2 and 3 chosen by their numbers
        {{2, 3, 5, 4}, false},  // wider than tall
        {{2, 1, 3, 5}, true},   // taller than wide
        {{2, 2, 3, 3}, true},   // square
        {{4, 7, 4, 7}, true},   // one cell
        {{1, 1, 6, 10}, true},  // everything
        {{1, 1, 6, 1}, false},  // the first row
    };
    for (const Case& c : cases) {
        const RangeProposal p = proposeFor(c.block, 6, 10);
        const CellBlock& b = c.block;
        EXPECT_EQ(p.axis == Axis::Columns, c.columns)
            << b.left << "," << b.top << "-" << b.right << "," << b.bottom;
        EXPECT_EQ(p.range, b.range());
    }
}
