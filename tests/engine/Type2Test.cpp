// The type-2 procedures on single documents.
#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "engine/WorkTables.h"

namespace {

struct Case {
    const char* name;
    const char* table;
    int classCol;
    Type2Procedure procedure;
    // Selects between the two ways the probabilities are computed, as the cases below show.
    bool firstWay;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Type2Examples : public ::testing::TestWithParam<Case> {};

TEST_P(Type2Examples, GiveTheDocumentedCells) {
    const Case& c = GetParam();
    auto doc = makeDoc(c.table, c.classCol);
    doc->transformType2(c.procedure, c.firstWay);
    EXPECT_EQ(cellLine(*doc), c.expected);
}

// On "x,p|x,p|x,q|y,q" the first way divides by the value's own count: x falls 2 of 3 times in p,
// giving 0.66667 and 0.33333. The second way divides by the class's cases: both of p's cases are
// x, giving 1, and one of q's two, giving 0.5. Vectors write one column per class; Matrix and
// Direct write only the row's own class. A "?" cell is copied into each component, a "?" label is
// a class of its own, and "$" is an ordinary value.
INSTANTIATE_TEST_SUITE_P(
    Procedures, Type2Examples,
    ::testing::Values(
        Case{"VectorsFirstWay", "x,p|x,p|x,q|y,q", -1, Type2Procedure::Vectors, true,
             "0.66667,0.33333,1|0.66667,0.33333,1|0.66667,0.33333,2|0,1,2"},
        Case{"VectorsSecondWay", "x,p|x,p|x,q|y,q", -1, Type2Procedure::Vectors, false,
             "1,0.5,1|1,0.5,1|1,0.5,2|0,0.5,2"},
        Case{"VectorsMarkCopied", "x,p|?,q", -1, Type2Procedure::Vectors, true, "1,0,1|?,?,2"},
        Case{"VectorsMarkAsClass", "x,p|x,?", -1, Type2Procedure::Vectors, true, "0.5,0.5,1|0.5,0.5,?"},
        Case{"VectorsNumericClassKept", "x,7|y,3", -1, Type2Procedure::Vectors, true, "1,0,7|0,1,3"},
        // The class keeps its place among the copied columns.
        Case{"VectorsClassInMiddle", "x,p,u|y,q,u", 1, Type2Procedure::Vectors, true,
             "1,0,1,0.5,0.5|0,1,2,0.5,0.5"},
        Case{"MatrixFirstWay", "x,p|x,p|x,q|y,q", -1, Type2Procedure::Matrix, true,
             "0.66667,1|0.66667,1|0.33333,2|1,2"},
        Case{"MatrixSecondWay", "x,p|x,p|x,q|y,q", -1, Type2Procedure::Matrix, false, "1,1|1,1|0.5,2|0.5,2"},
        Case{"MatrixMarkIsAValue", "?,p|?,q|x,q", -1, Type2Procedure::Matrix, true, "0.5,1|0.5,2|1,2"},
        Case{"DirectFirstWay", "x,p|x,p|x,q|y,q", -1, Type2Procedure::Direct, true,
             "0.66667,1|0.66667,1|0.33333,2|1,2"},
        Case{"DirectSecondWay", "x,p|x,p|x,q|y,q", -1, Type2Procedure::Direct, false, "1,1|1,1|0.5,2|0.5,2"},
        // A data value "$" among the first class's cells is an ordinary value.
        Case{"MatrixDollarValue", "$,p|$,p|x,q", -1, Type2Procedure::Matrix, true, "1,1|1,1|1,2"},
        Case{"MatrixDollarValueSecondWay", "$,p|x,p|$,q", -1, Type2Procedure::Matrix, false,
             "0.5,1|0.5,1|1,2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Type2, VectorsOfThreeClassesWidenFourFeaturesToThirteenColumns) {
    auto doc = makeDoc("a,b,c,d,k|b,c,d,a,l|c,d,a,b,m");
    doc->transformType2(Type2Procedure::Vectors, true);
    // Four feature columns times three classes give twelve probability columns; the class makes
    // the thirteenth, at index 12.
    EXPECT_EQ(doc->getTable()->cols(), 13);
    EXPECT_EQ(doc->getTable()->option.classCol, 12);
}

// The probabilities are numbers: every procedure leaves every column flagged continuous, with or without
// flags before, so that a type 1 afterwards renumbers nothing but leaves the numbered classes.
TEST(Type2, ProbabilityColumnsAreFlaggedContinuous) {
    const struct {
        Type2Procedure procedure;
        bool flagged;
        const char* cells;
    } cases[] = {{Type2Procedure::Vectors, true, "1.5,1,0,1|2.5,0,1,2"},
                 {Type2Procedure::Vectors, false, "1,0,1,0,1|0,1,0,1,2"},
                 {Type2Procedure::Matrix, true, "1.5,1,1|2.5,1,2"},
                 {Type2Procedure::Matrix, false, "1,1,1|1,1,2"},
                 {Type2Procedure::Direct, true, "1,1,1|1,1,2"}};
    // With flags, Vectors and Matrix copy the flagged 1.5 column while Direct converts it. Without
    // flags, 1.5 and 2.5 are values of one class each. Afterwards every column is flagged, so the
    // ColumnNumbering that follows changes no cell.
    for (const auto& c : cases) {
        auto doc = makeDoc("1.5,a,p|2.5,b,q");
        if (c.flagged) doc->setContinuous({1, 0, 1});
        doc->transformType2(c.procedure, true);
        EXPECT_EQ(cellLine(*doc), c.cells) << int(c.procedure) << c.flagged;
        ASSERT_NE(doc->getContinuous(), nullptr);
        EXPECT_EQ(*doc->getContinuous(), Flags(std::size_t(doc->getTable()->cols()), 1));
        doc->transformType1(Type1Mode::ColumnNumbering, 0);
        EXPECT_EQ(cellLine(*doc), c.cells) << int(c.procedure) << c.flagged;
    }
}

TEST(Type2, DirectConvertsFlaggedColumnsTheMatrixDoesNot) {
    auto matrix = makeDoc("1.5,p|1.5,q");
    matrix->setContinuous({1, 1});
    matrix->transformType2(Type2Procedure::Matrix, true);
    EXPECT_EQ(columnLine(*matrix, 0), "1.5,1.5");
    auto direct = makeDoc("1.5,p|1.5,q");
    direct->setContinuous({1, 1});
    direct->transformType2(Type2Procedure::Direct, true);
    // 1.5 falls once in each of the two classes, so Direct gives 0.5 where Matrix keeps the
    // flagged text.
    EXPECT_EQ(columnLine(*direct, 0), "0.5,0.5");
}

// The matrix counted column by column in one reused storage, and kept whole for a test document.
TEST(Type2, DirectAndMatrixAgreeOnSampleData) {
    for (bool firstWay : {true, false}) {
        mApp matrix("bc"), kept("bc"), direct("bc");
        // All three documents load the same sample file; only one keeps its work tables.
        for (mApp* doc : {&matrix, &kept, &direct}) doc->load(MORVEL_DATA_DIR "/breast-cancer.data");
        ASSERT_GT(matrix.getTable()->rows(), 100);
        kept.keepTables = 1;
        matrix.transformType2(Type2Procedure::Matrix, firstWay);
        kept.transformType2(Type2Procedure::Matrix, firstWay);
        direct.transformType2(Type2Procedure::Direct, firstWay);
        // Matrix, with or without kept tables, must match Direct cell for cell under both ways.
        EXPECT_EQ(cellLine(matrix), cellLine(direct)) << "first way " << firstWay;
        EXPECT_EQ(cellLine(kept), cellLine(direct)) << "first way " << firstWay;
        ASSERT_TRUE(kept.tables && kept.tables->matrix);
        EXPECT_EQ(kept.tables->matrix->columns[0].values.size(), 6);  // the ages
    }
}

TEST(Type2, FirstWaySumsToOneOverClasses) {
    auto doc = makeDoc("x,p|x,q|x,r|y,p|x,p|z,q");
    doc->transformType2(Type2Procedure::Vectors, true);
    const mDane& t = *doc->getTable();
    // Each value's probabilities are its per-class counts over its own total, so every row sums to
    // one, up to rounding.
    for (int r = 0; r < t.rows(); ++r) {
        float sum = 0;
        for (int c = 0; c < 3; ++c) {
            float v = 0;
            ASSERT_TRUE(mString::firstNumber(t.text(r, c), v));
            sum += v;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-4f);
    }
}

TEST(Type2, ProgressEndsAtItsMaximum) {
    // Expected maxima for Vectors, Matrix and Direct on four rows of three cells. Each procedure
    // must end with its position equal to its maximum.
    const int expectedMax[] = {8, 8, 4};
    for (int procedure = 0; procedure <= 2; ++procedure) {
        auto doc = makeDoc("a,b,k|b,c,k|c,a,j|a,a,j");
        doc->transformType2(type2Procedure(procedure), true);
        EXPECT_EQ(doc->progressMax.load(), expectedMax[procedure]) << "procedure " << procedure;
        EXPECT_EQ(doc->progressPos.load(), doc->progressMax.load()) << "procedure " << procedure;
    }
}

TEST(Type2, WithoutAClassColumnFails) {
    auto doc = makeDoc("a,p|b,q");
    doc->getTable()->option.classCol = -1;
    // With classCol set to -1 the procedure throws a TextMessage instead of transforming.
    EXPECT_THROW(doc->transformType2(Type2Procedure::Matrix, true), TextMessage);
}

}  // namespace

namespace {

// A probability below 0.0001 is written in exponent form; each component stays one cell.
TEST(Type2, SmallProbabilitiesKeepTheirComponents) {
    std::string rows = "x,p";
    // x falls once in p and 20000 times in q, so its probabilities are 1/20001 ≈ 4.9997e-05 and
    // 20000/20001 ≈ 0.99995. Class p, numbered 1, fills the third column.
    for (int r = 0; r < 20000; ++r) rows += "|x,q";
    auto doc = makeDoc(rows);
    doc->transformType2(Type2Procedure::Vectors, true);
    EXPECT_EQ(doc->getTable()->cols(), 3);
    EXPECT_EQ(doc->getTable()->text(0, 0), "4.9997e-05");
    EXPECT_EQ(doc->getTable()->text(0, 1), "0.99995");
    EXPECT_EQ(doc->getTable()->text(0, 2), "1");
}

}  // namespace
