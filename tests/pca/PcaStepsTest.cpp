// The PCA task and the linear combination as undoable changes of one document or of a pair.
#include "pca/PcaSteps.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../DatasetFixtures.h"

namespace {

// Turns logToFile off and sets the component count; every other option keeps its mPCAOption
// default.
mPCAOption quiet(int components) {
    mPCAOption o;
    o.logToFile = false;
    o.components = components;
    return o;
}

// Both tables have two attribute columns and a class column last, so the test table fits the
// training table's eigenvectors.
const Rows kTrain = {{"1", "2", "0"}, {"3", "6", "1"}};
const Rows kTest = {{"2", "4", "1"}, {"0", "0", "0"}};

}  // namespace

TEST(PcaSteps, APairGetsOneLinkedStepEachThatTakesItsTableBack) {
    auto train = dataset(kTrain), test = dataset(kTest);
    mPCAOption o = quiet(1);
    PcaChanges changes = pcaWithSteps(o, *train, test.get());
    ASSERT_TRUE(changes.main && changes.second);
    EXPECT_EQ(changes.main->name(), "PCA");
    EXPECT_NE(changes.main->link(), 0u);
    EXPECT_EQ(changes.main->link(), changes.second->link());
    // Covariance [[2, 4], [4, 8]] gives eigenvector (0.5, 1), and the projection is not centred: 1
    // x 0.5 + 2 x 1 = 2.5 and 3 x 0.5 + 6 x 1 = 7.5.
    EXPECT_EQ(cellsOf(*train), (Rows{{"2.5", "0"}, {"7.5", "1"}}));
    changes.main->swap(*train);
    changes.second->swap(*test);
    EXPECT_EQ(cellsOf(*train), kTrain);
    EXPECT_EQ(cellsOf(*test), kTest);
}

TEST(PcaSteps, ACombinationOfTheWrongLengthChangesNothingAndGivesNoStep) {
    const std::string file = testing::TempDir() + "vectors.txt";
    std::ofstream(file) << "1 0 0\n";
    auto train = dataset(kTrain), test = dataset(kTest);
    PcaChanges changes = combinationWithSteps(*train, test.get(), file);
    EXPECT_FALSE(changes.main || changes.second);
    ASSERT_EQ(changes.outcome.messages.size(), 1u);
    EXPECT_EQ(cellsOf(*train), kTrain);
    EXPECT_EQ(cellsOf(*test), kTest);
    // Opening the stream truncates the file, so it now holds only two weights, which match the two
    // attribute columns: 1 x 1 + 2 x 0 = 1 and 3 x 1 + 6 x 0 = 3.
    std::ofstream(file) << "1 0\n";
    changes = combinationWithSteps(*train, nullptr, file);
    ASSERT_TRUE(changes.main);
    EXPECT_EQ(changes.main->name(), "Kombinacja liniowa");
    EXPECT_EQ(changes.main->link(), 0u);
    EXPECT_EQ(cellsOf(*train), (Rows{{"1", "0"}, {"3", "1"}}));
}
