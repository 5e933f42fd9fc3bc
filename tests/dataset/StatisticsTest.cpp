// statystyka: per-class figures from the occurrence matrix.
#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "dataset/statystyka.h"

namespace {

// Class a holds 1 and 3, so its mean is 2 and its sample variance is ((1-2)² + (3-2)²) / (2-1) =
// 2. Class b holds "?" and 5; the "?" counts as missing and as one of its two distinct values, and
// the class reads -100 for mean and variance.
TEST(Statistics, WorkedExample) {
    auto doc = makeDoc("1,a|3,a|?,b|5,b");
    statystyka stats(*doc);
    ASSERT_EQ(stats.summaryLength, 6);
    ASSERT_EQ(stats.classCount, 2);
    const auto dist = stats.distribution(0);
    // cases, missing, mean, variance, distinct values of column 0, of the class column
    EXPECT_EQ(stats.classStats[0], (std::vector<float>{2, 0, 2, 2, 2, 1}));
    EXPECT_EQ(stats.classStats[1], (std::vector<float>{2, 1, -100, -100, 2, 1}));
    // Each class's distribution starts with its number of distinct values, then gives the count of
    // each value; here both classes have two values met once.
    EXPECT_EQ(dist, (std::vector<std::vector<int>>{{2, 1, 1}, {2, 1, 1}}));
    EXPECT_EQ(cellLine(*doc), "1,a|3,a|?,b|5,b");  // the document itself is not changed
}

// The value 2 is met twice and weighs twice, so the mean is (2 + 2 + 5) / 3 = 3.
TEST(Statistics, WeightedMeanAndSampleVariance) {
    auto doc = makeDoc("2,k|2,k|5,k|x,j");
    statystyka stats(*doc);
    stats.meanAndVariance(0);
    EXPECT_FLOAT_EQ(stats.classStats[0][2], 3.0f);
    EXPECT_FLOAT_EQ(stats.classStats[0][3], 3.0f);  // (1 + 1 + 4) / 2
    // Class j's only text, "x", has no number to average.
    EXPECT_EQ(stats.classStats[1][2], statystyka::kNotNumeric);
}

// A lone case leaves no n − 1 to divide by. Class j's 1 and 3 give mean 2 and variance 2.
TEST(Statistics, SingleCaseHasNoVariance) {
    auto doc = makeDoc("4,k|1,j|3,j");
    statystyka stats(*doc);
    stats.meanAndVariance(0);
    EXPECT_FLOAT_EQ(stats.classStats[0][2], 4.0f);
    EXPECT_EQ(stats.classStats[0][3], statystyka::kNotNumeric);
    EXPECT_FLOAT_EQ(stats.classStats[1][3], 2.0f);
}

TEST(Statistics, ClassesInOrderOfFirstOccurrenceAndMissingLabels) {
    auto doc = makeDoc("a,?,c|b,x,b|?,y,a|a,x,?");
    statystyka stats(*doc);
    // Classes are indexed in order of first occurrence: c, b, a, "?". A "?" label is a class of
    // its own.
    ASSERT_EQ(stats.classCount, 4);
    EXPECT_EQ(stats.classStats[0][0], 1);  // c
    EXPECT_EQ(stats.classStats[0][1], 1);  // its "?" in column 1
    EXPECT_EQ(stats.classStats[3][1], 1);  // the class "?" itself counts its case
    const auto dist = stats.distribution(1);
    // Class b has one value in column 1, "x", met once.
    EXPECT_EQ(dist[1], (std::vector<int>{1, 1}));
}

TEST(Statistics, DistributionFollowsFirstMeetingWithinTheClass) {
    auto doc = makeDoc("b,k|a,k|b,k|a,j|c,j");
    statystyka stats(*doc);
    // Class k meets b before a, so b's count 2 comes first; class j lists a, then c.
    EXPECT_EQ(stats.distribution(0), (std::vector<std::vector<int>>{{2, 2, 1}, {2, 1, 1}}));
}

TEST(Statistics, EmptyDocumentGivesNoSummary) {
    mApp doc("empty.data");
    statystyka stats(doc);
    // An empty document has no summary length and gives an empty distribution.
    EXPECT_EQ(stats.summaryLength, -1);
    EXPECT_TRUE(stats.distribution(0).empty());
}

}  // namespace
