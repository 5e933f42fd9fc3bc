// The rules behind the document's small dialogs: the marking boxes and the flags they give, the class
// column chosen by its number, and the format dialog's label settings.
#include <gtest/gtest.h>

#include "dataset/ClassColumn.h"
#include "dataset/ContinuousMarking.h"
#include "dataset/LabelChoice.h"

namespace {

std::vector<int> columnsOf(const std::vector<MarkingBox>& boxes) {
    std::vector<int> out;
    for (const MarkingBox& b : boxes) out.push_back(b.column);
    return out;
}

}  // namespace

TEST(ContinuousMarking, BoxesInRowsOfTenWithoutTheClassColumn) {
    // 23 columns, class 23: rows of 10, 10 and 2; the window 160 pixels high.
    const std::vector<MarkingBox> boxes = markingBoxes(23, 23);
    ASSERT_EQ(boxes.size(), 22u);
    EXPECT_EQ(boxes[0].left, 10);
    EXPECT_EQ(boxes[0].top, 40);
    EXPECT_EQ(boxes[9].left, 10 + 50 * 9);
    EXPECT_EQ(boxes[10].top, 70);
    EXPECT_EQ(boxes[10].left, 10);
    EXPECT_EQ(boxes[21].column, 21);
    EXPECT_EQ(boxes[21].top, 100);
    EXPECT_EQ(boxes[21].left, 60);
    EXPECT_EQ(markingWindowHeight(23), 160);

    // 12 columns, class 5: boxes 1-4 and 6-10 in the first row (no gap), 11 and 12 in the second.
    const std::vector<MarkingBox> twelve = markingBoxes(12, 5);
    EXPECT_EQ(columnsOf(twelve), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(twelve[4].left, 10 + 50 * 4);  // box 6 in the class column's slot
    EXPECT_EQ(twelve[8].top, 40);
    EXPECT_EQ(twelve[9].top, 70);
    EXPECT_EQ(twelve[9].left, 10);

    // A class column that begins a row still starts a new row.
    const std::vector<MarkingBox> eleventh = markingBoxes(13, 11);
    EXPECT_EQ(eleventh[10].column, 11);
    EXPECT_EQ(eleventh[10].top, 70);
    EXPECT_EQ(eleventh[10].left, 10);
    EXPECT_EQ(markingBoxes(5, 0).size(), 5u);  // without a class column every column has a box
}

TEST(ContinuousMarking, ClassColumnStoredAsContinuousWhateverTheBoxesSay) {
    EXPECT_EQ(markedFlags(5, 5, {true, false, true, false, false}), (Flags{1, 0, 1, 0, 1}));
    EXPECT_EQ(markedFlags(4, 0, {false, true}), (Flags{0, 1, 0, 0}));
    EXPECT_EQ(markedFlags(3, 2, {}), (Flags{0, 1, 0}));
}

TEST(ClassColumn, ChosenByNumberAndClamped) {
    struct Case {
        int number;
        int classCol;
    } cases[] = {{3, 2}, {1, 0}, {0, 4}, {-2, 4}, {9, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(clampedClassColumn(chosenClassColumn(4, c.number), 5), c.classCol) << c.number;
    EXPECT_EQ(clampedClassColumn(3, 0), -1);  // a table without columns has no class column
}

TEST(LabelChoice, RemembersThePlaceWhileLabelsAreOff) {
    LabelChoice choice(LabelPosition::None);
    EXPECT_FALSE(choice.on());
    choice.switchOn(true);
    EXPECT_EQ(choice.position(), LabelPosition::None);  // nothing remembered yet
    choice.choose(LabelPosition::After);
    choice.switchOn(false);
    EXPECT_EQ(choice.position(), LabelPosition::None);
    choice.switchOn(true);
    EXPECT_EQ(choice.position(), LabelPosition::After);

    LabelChoice before(LabelPosition::Before);
    EXPECT_TRUE(before.on());
    before.switchOn(false);
    before.switchOn(true);
    EXPECT_EQ(before.position(), LabelPosition::Before);
}
