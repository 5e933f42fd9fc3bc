// The random symbolic dataset: its shape and the values each column may hold.
#include <gtest/gtest.h>

#include <set>

#include "../DatasetFixtures.h"

namespace {

std::set<std::string> valuesOf(const mDane& t, int c) {
    std::set<std::string> out;
    // Gathers the distinct texts of column c over every row.
    for (int r = 0; r < t.rows(); ++r) out.insert(std::string(t.text(r, c)));
    return out;
}

struct Case {
    int values;
    // values and randomCount go straight to generateRandomData; the other fields bound what each
    // column may hold.
    bool randomCount;
    std::size_t fewest, most;  // distinct values a column may hold
    char highest;              // the highest letter allowed
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.values << " values" << (c.randomCount ? ", a random count" : "");
}

class RandomData : public ::testing::TestWithParam<Case> {};

TEST_P(RandomData, ColumnsHoldTheAllowedLetters) {
    const Case& c = GetParam();
    mApp doc("NoName.data");
    doc.getTable()->format.separator = mString(",");
    doc.setContinuous({});
    doc.generateRandomData(400, 6, c.values, c.randomCount);
    const mDane& t = *doc.getTable();
    ASSERT_EQ(t.rows(), 400);
    ASSERT_EQ(t.cols(), 6);
    // The class column is the last of the six.
    EXPECT_EQ(t.option.classCol, 5);
    // The generated table leaves the document with no continuous flags.
    EXPECT_EQ(doc.getContinuous(), nullptr);
    EXPECT_EQ(std::string(t.format.separator.view()), ",");
    // Progress ends at 400, the row count, on both position and maximum.
    EXPECT_EQ(doc.progressPos.load(), 400);
    EXPECT_EQ(doc.progressMax.load(), 400);
    for (int col = 0; col < 6; ++col) {
        const auto values = valuesOf(t, col);
        EXPECT_GE(values.size(), c.fewest) << "column " << col;
        EXPECT_LE(values.size(), c.most) << "column " << col;
        for (const auto& v : values) {
            ASSERT_EQ(v.size(), 1u);
            EXPECT_GE(v[0], 'a');
            EXPECT_LE(v[0], c.highest);
        }
    }
}

// Five fixed values fill each column with exactly a to e. A random count of 5 gives 2 to 4 letters
// up to d, and of 2 or 3 exactly a and b. Forty fixed values stop at z, with at least 20 letters
// seen in 400 rows.
INSTANTIATE_TEST_SUITE_P(Counts, RandomData,
                         ::testing::Values(Case{5, false, 5, 5, 'e'}, Case{5, true, 2, 4, 'd'},
                                           Case{2, true, 2, 2, 'b'}, Case{3, true, 2, 2, 'b'},
                                           Case{40, false, 20, 26, 'z'}));

}  // namespace
