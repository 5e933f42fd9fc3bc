// The type-1 modes on single documents.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../DatasetFixtures.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "core/ZeroedAllocator.h"
#include "engine/RandomValues.h"
#include "engine/WorkTables.h"

namespace {

struct Case {
    const char* name;
    const char* table;
    int classCol;
    Type1Mode mode;
    int start;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Type1Examples : public ::testing::TestWithParam<Case> {};

// Alone, and as the training document of a pair (whose tables are kept for its test document).
TEST_P(Type1Examples, GiveTheDocumentedCells) {
    const Case& c = GetParam();
    // Each case runs without and then with keepTables, and must give the same cells both times.
    for (unsigned char keep : {0, 1}) {
        auto doc = makeDoc(c.table, c.classCol);
        doc->keepTables = keep;
        doc->transformType1(c.mode, c.start);
        EXPECT_EQ(cellLine(*doc), c.expected) << "tables kept: " << int(keep);
    }
}

// Global numbering runs column by column: x gets 1 and y 2, the class texts "1" and "2" take 3 and
// 4 yet keep their cells, and z gets 5. First letter maps a letter to its code minus that of "a"
// plus the start, so "Apple" at start 1 gives 65 − 97 + 1 = −31 and "0" at start 0 gives −49.
// Column numbering tells a, A and "a " apart. Binary gives each value, the mark included, one
// indicator column in order of first occurrence.
INSTANTIATE_TEST_SUITE_P(
    Modes, Type1Examples,
    ::testing::Values(
        // One number per text over all columns, the class column (already numbered) gathered too.
        Case{"GlobalNumberingClassInMiddle", "x,1,y|y,2,z|x,1,?", 1, Type1Mode::GlobalNumbering, 0,
             "1,1,2|2,2,5|1,1,?"},
        Case{"GlobalNumberingSharedText", "a,b,k|b,c,k", -1, Type1Mode::GlobalNumbering, 0, "1,2,1|2,3,1"},
        // Class labels numbered by first occurrence; the mark takes a number but keeps its cells.
        Case{"ClassNumbering", "f,b|f,?|f,a|f,b|f,c", -1, Type1Mode::ColumnNumbering, 0,
             "1,1|1,?|1,3|1,1|1,4"},
        Case{"FirstLetterStartOne", "apple,k|banana,k|Apple,k", -1, Type1Mode::FirstLetter, 1,
             "1,1|2,1|-31,1"},
        Case{"FirstLetterDefaultStart", "a,k|b,k|abc,k|ax,k", -1, Type1Mode::FirstLetter, 0,
             "0,1|1,1|0,1|0,1"},
        Case{"FirstLetterHighByte", "\xb9,k|0,k", -1, Type1Mode::FirstLetter, 0, "-168,1|-49,1"},
        Case{"ColumnNumberingWithMark", "b,k|?,k|a,k|b,k", -1, Type1Mode::ColumnNumbering, 0,
             "1,1|?,1|3,1|1,1"},
        Case{"ColumnNumberingAllDistinct", "p,k|q,k|r,k", -1, Type1Mode::ColumnNumbering, 0, "1,1|2,1|3,1"},
        Case{"ColumnNumberingCaseAndBlank", "a,k|A,k|a ,k|a,k", -1, Type1Mode::ColumnNumbering, 0,
             "1,1|2,1|3,1|1,1"},
        Case{"BinaryBlocks", "red,k|blue,k|red,j|green,j", -1, Type1Mode::Binary, 0,
             "1,0,0,1|0,1,0,1|1,0,0,2|0,0,1,2"},
        Case{"BinaryMarkIsAValue", "a,k|?,k|a,k", -1, Type1Mode::Binary, 0, "1,0,1|0,1,1|1,0,1"},
        // The class keeps its place among the copied columns.
        Case{"BinaryClassInMiddle", "x,p,u|y,q,u|x,p,w", 1, Type1Mode::Binary, 0,
             "1,0,1,1,0|0,1,2,1,0|1,0,1,0,1"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty text and a cell never assigned read alike, so the engine takes them for one value.
TEST(Type1, EmptyAndNeverAssignedCellsAreOneValue) {
    auto doc = makeDoc("a,k|,k|x,k|b,k");
    // Row 1 holds an empty text and row 2 is unset, yet both take 2, between a's 1 and b's 3.
    doc->getTable()->column(0).unset(2);
    doc->transformType1(Type1Mode::ColumnNumbering, 0);
    EXPECT_EQ(columnLine(*doc, 0), "1,2,2,3");
}

// Numbers stored in the settings or typed on the command line: the modes and procedures they stand for.
TEST(Engine, NumbersOutsideTheModesMeanTheLastMode) {
    const std::pair<int, Type1Mode> modes[] = {{0, Type1Mode::FirstLetter}, {2, Type1Mode::GlobalNumbering},
                                               {3, Type1Mode::Binary},      {4, Type1Mode::Random},
                                               {5, Type1Mode::Random},      {-1, Type1Mode::Random}};
    // 0, 2 and 3 name their modes, while 4, 5 and −1 all give Random.
    for (const auto& [number, mode] : modes) EXPECT_EQ(type1Mode(number), mode) << number;
    const std::pair<int, Type2Procedure> procedures[] = {{0, Type2Procedure::Vectors},
                                                         {1, Type2Procedure::Matrix},
                                                         {2, Type2Procedure::Direct},
                                                         {7, Type2Procedure::Direct},
                                                         {-1, Type2Procedure::Direct}};
    // Likewise 2, 7 and −1 all give Direct.
    for (const auto& [number, procedure] : procedures) EXPECT_EQ(type2Procedure(number), procedure) << number;
}

TEST(Type1, BinaryConversionNamesTheClassPlaceAndKeepsTheFormat) {
    auto doc = makeDoc("x,p,u|y,q,u|x,p,w", 1);
    doc->getTable()->format.separator = mString(";");
    doc->getTable()->option.missingMark = mString("*");
    // x and y become two indicator columns ahead of the class, which moves from index 1 to 2 of
    // five columns. The separator survives, while the missing mark is reset to "?".
    doc->transformType1(Type1Mode::Binary, 0);
    const mDane& t = *doc->getTable();
    EXPECT_EQ(t.cols(), 5);
    EXPECT_EQ(t.option.classCol, 2);
    EXPECT_EQ(std::string(t.format.separator.view()), ";");
    EXPECT_EQ(std::string(t.option.missingMark.view()), "?");
}

// One-hot columns that could not fit in the machine's memory are refused with the tables' allocation
// message, and the document keeps its table.
TEST(Type1, BinaryConversionLargerThanMemoryIsRefused) {
    // With side rows each holding a distinct value, binary coding needs side × side indicator
    // cells. That exceeds the machine's physical bytes, since side exceeds their square root.
    const auto side = std::size_t(std::sqrt(double(bigmem::physicalBytes()))) + 2;
    auto doc = std::make_unique<mApp>("doc.data");
    auto table = std::make_unique<mDane>(int(side), 2);
    for (std::size_t r = 0; r < side; ++r) {
        table->setText(int(r), 0, "v" + std::to_string(r));  // every value distinct
        table->setText(int(r), 1, "c");
    }
    doc->setTable(std::move(table));
    try {
        doc->transformType1(Type1Mode::Binary, 1);
        // The refusal must arrive as a TextMessage; returning normally fails the test.
        FAIL() << "no message";
    } catch (const TextMessage& m) {
        EXPECT_EQ(m.text(), txt::kTablesAlloc);
    }
    // After the refusal the document keeps its two-column table and holds no work tables.
    EXPECT_EQ(doc->getTable()->cols(), 2);
    EXPECT_FALSE(doc->tables);
}

TEST(Type1, BinaryConversionRebuildsContinuousFlags) {
    auto doc = makeDoc("1.5,a,k|2.5,b,k|3.5,c,j");
    doc->setContinuous({1, 0, 1});
    doc->transformType1(Type1Mode::Binary, 0);
    // The flagged 1.5 column is copied as is, and a, b, c become three unflagged indicator
    // columns. The flagged class column is still numbered, k as 1 and j as 2.
    EXPECT_EQ(cellLine(*doc), "1.5,1,0,0,1|2.5,0,1,0,1|3.5,0,0,1,2");
    ASSERT_NE(doc->getContinuous(), nullptr);
    EXPECT_EQ(*doc->getContinuous(), (Flags{1, 0, 0, 0, 1}));
}

TEST(Type1, FlaggedColumnsStayInEveryMode) {
    // Modes 0 to 4 through type1Mode; in each, the flagged column 0 keeps its typed text.
    for (int mode = 0; mode <= 4; ++mode) {
        auto doc = makeDoc("1.5,a,k|2.5,b,j");
        doc->setContinuous({1, 0, 1});
        doc->transformType1(type1Mode(mode), 0);
        EXPECT_EQ(columnLine(*doc, 0), "1.5,2.5") << "mode " << mode;
    }
}

TEST(Type1, RandomReplacementCodesValuesPerColumn) {
    for (unsigned char keep : {0, 1}) {
        SCOPED_TRACE(keep ? "tables kept" : "tables dropped");
        // Column 0 holds a twice, b once and the mark; column 1 reuses the texts a and b.
        auto doc = makeDoc("a,a,k|b,a,k|a,b,j|?,b,j");
        doc->keepTables = keep;
        doc->transformType1(Type1Mode::Random, 0);
        const mDane& t = *doc->getTable();
        // Within a column the same text gets the same code, different texts get different codes,
        // and the mark stays "?".
        EXPECT_EQ(t.text(0, 0), t.text(2, 0));
        EXPECT_NE(t.text(0, 0), t.text(1, 0));
        EXPECT_EQ(t.text(3, 0), "?");
        // the same text in two columns gets two different numbers
        EXPECT_NE(t.text(0, 0), t.text(0, 1));
        for (int r = 0; r < 3; ++r) {
            float v = -1;
            ASSERT_TRUE(mString::firstNumber(t.text(r, 0), v));
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 1.0f);
        }
        // The class column is numbered by first occurrence, not coded at random.
        EXPECT_EQ(columnLine(*doc, 2), "1,1,2,2");
    }
}

TEST(Type1, ProgressEndsAtItsMaximum) {
    // Expected maxima for modes 0 to 4 on four rows of three cells. Every mode must end with its
    // position equal to its maximum.
    const int expectedMax[] = {4, 8, 4, 8, 12};
    for (int mode = 0; mode <= 4; ++mode) {
        auto doc = makeDoc("a,b,k|b,c,k|c,a,j|a,a,j");
        doc->transformType1(type1Mode(mode), 0);
        EXPECT_EQ(doc->progressMax.load(), expectedMax[mode]) << "mode " << mode;
        EXPECT_EQ(doc->progressPos.load(), doc->progressMax.load()) << "mode " << mode;
    }
}

TEST(Type1, TablesAreFreedUnlessKept) {
    auto doc = makeDoc("a,k|b,j");
    // By default the work tables are dropped once the transform ends.
    doc->transformType1(Type1Mode::ColumnNumbering, 0);
    EXPECT_EQ(doc->tables, nullptr);
    auto kept = makeDoc("a,k|b,j");
    kept->keepTables = 1;
    kept->transformType1(Type1Mode::ColumnNumbering, 0);
    ASSERT_NE(kept->tables, nullptr);
    // Kept tables hold one symbol row per column, class included. Column 0's second symbol is b,
    // with position 2 and count 1.
    ASSERT_EQ(kept->tables->columns.size(), 2u);
    const SymbolRow& first = kept->tables->columns[0];
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.symbol(1), "b");
    EXPECT_EQ(first.position(1), 2);
    EXPECT_EQ(first.count(1), 1);
}

TEST(Engine, EmptyDocumentsDoNothing) {
    // Every mode and procedure returns without throwing on a document with no data and leaves it
    // empty.
    for (int mode = 0; mode <= 4; ++mode) {
        mApp doc("empty.data");
        EXPECT_NO_THROW(doc.transformType1(type1Mode(mode), 0));
        EXPECT_FALSE(doc.getTable()->hasData());
    }
    for (int procedure = 0; procedure <= 2; ++procedure) {
        mApp doc("empty.data");
        EXPECT_NO_THROW(doc.transformType2(type2Procedure(procedure), true));
        EXPECT_FALSE(doc.getTable()->hasData());
    }
}

TEST(Engine, CountDistinctCountsTheMark) {
    auto doc = makeDoc("a,k|?,k|a,j");
    // "a" and "?" make two distinct values; the mark counts as one.
    EXPECT_EQ(doc->countDistinct(0), 2);
    EXPECT_EQ(doc->summarizeSymbols(1), std::make_pair(2, 5));
}

TEST(Engine, ValuePoolHoldsEveryThousandth) {
    // Rounding each value times 1000 gives 1000 distinct integers from 0 to 999, so a pool of 1000
    // holds every thousandth once.
    const std::vector<float> pool = engine::randomValuePool(1000);
    std::set<int> thousandths;
    for (float v : pool) thousandths.insert(int(v * 1000.0f + 0.5f));
    EXPECT_EQ(thousandths.size(), 1000u);
    EXPECT_EQ(*thousandths.begin(), 0);
    EXPECT_EQ(*thousandths.rbegin(), 999);
}

TEST(Engine, ValuePoolAboveAThousandUsesAFinerGrid) {
    // For 1001 and 20000 the pool still holds n distinct values, all in [0, 1), more than a grid
    // of thousandths has room for.
    for (int n : {1001, 20000}) {
        const std::vector<float> pool = engine::randomValuePool(n);
        ASSERT_EQ(int(pool.size()), n);
        EXPECT_EQ(std::set<float>(pool.begin(), pool.end()).size(), std::size_t(n));
        for (float v : pool) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 1.0f);
        }
    }
}

}  // namespace
