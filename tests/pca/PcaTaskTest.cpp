// The work of the PCA and linear-combination tasks on in-memory datasets.
#include "pca/PcaTask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "PcaFixtures.h"
#include "core/Messages.h"

namespace {

// Sets the component count and maps the precision number through pcaPrecision; logToFile is off.
mPCAOption quiet(int components, int precision = 3) {
    mPCAOption o;
    o.logToFile = false;
    o.components = components;
    o.precision = pcaPrecision(precision);
    return o;
}

// Column means 2 and 4 and deviations of 1 and 2, divided by one row fewer, give covariance [[2,
// 4], [4, 8]], whose first eigenvector, with its largest element 1, is (0.5, 1).
const Rows kExample = {{"1", "2", "0"}, {"3", "6", "1"}};

}  // namespace

TEST(PcaTask, WorkedExampleInEveryPrecision) {
    // 7 is not among the known numbers, so it reaches the task as Float.
    for (int precision : {1, 2, 3, 7}) {
        auto doc = dataset(kExample);
        mPCAOption o = quiet(1, precision);
        const PcaOutcome out = runPcaTask(o, *doc, nullptr);
        EXPECT_TRUE(out.mainChanged);
        EXPECT_TRUE(out.messages.empty());
        EXPECT_EQ(cellsOf(*doc), (Rows{{"2.5", "0"}, {"7.5", "1"}})) << precision;
        EXPECT_EQ(doc->getTable()->option.classCol, 1);
    }
    // A number the dialog or the command line does not know means single precision.
    EXPECT_EQ(pcaPrecision(7), PcaPrecision::Float);
    EXPECT_EQ(pcaPrecision(2), PcaPrecision::Double);
    EXPECT_EQ(pcaPrecision(3), PcaPrecision::LongDouble);
}

// Five columns with the class last leave four attributes, so the request for 10 is cut to 4 in the
// options themselves, and the result holds four components plus the class.
TEST(PcaTask, ComponentsAreLimitedToTheAttributeColumns) {
    auto doc = dataset({{"1", "2", "0", "1", "a"}, {"3", "6", "1", "0", "b"}, {"0", "1", "2", "5", "a"}});
    mPCAOption o = quiet(10);
    runPcaTask(o, *doc, nullptr);
    EXPECT_EQ(o.components, 4);
    EXPECT_EQ(doc->getTable()->cols(), 5);
}

// The class column of the result carries the labels as they stood: texts stay texts and numbers keep the
// way they were written, in the main and in the second document.
TEST(PcaTask, TheResultKeepsTheClassLabels) {
    auto train =
        dataset({{"1", "2", "Iris-setosa"}, {"3", "6", "Iris-virginica"}, {"2", "5", "Iris-setosa"}});
    // In the second document "1.0" must stay as written rather than be printed back as 1, and "?"
    // is kept as it stands.
    auto test = dataset({{"2", "4", "1.0"}, {"0", "0", "?"}});
    mPCAOption o = quiet(1);
    const PcaOutcome out = runPcaTask(o, *train, test.get());
    ASSERT_TRUE(out.mainChanged && out.secondChanged);
    const Rows result = cellsOf(*train);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{result[0][1], result[1][1], result[2][1]}),
              (std::vector<std::string>{"Iris-setosa", "Iris-virginica", "Iris-setosa"}));
    EXPECT_EQ(cellsOf(*test)[0][1], "1.0");
    EXPECT_EQ(cellsOf(*test)[1][1], "?");
    EXPECT_EQ(train->getTable()->option.classCol, 1);
}

TEST(PcaTask, SecondDocumentIsProjectedOnTheSameEigenvectors) {
    auto train = dataset(kExample);
    auto test = dataset({{"2", "4", "1"}, {"0", "0", "0"}, {"1", "0", "1"}});
    // The old flags cover three columns, but the result has two, and its flags are expected as {1,
    // 1}.
    test->setContinuous({1, 0, 1});
    mPCAOption o = quiet(1);
    const PcaOutcome out = runPcaTask(o, *train, test.get());
    EXPECT_TRUE(out.secondChanged);
    // The training eigenvector (0.5, 1) is applied without centring: 2 x 0.5 + 4 = 5, then 0, then
    // 1 x 0.5 + 0 = 0.5.
    EXPECT_EQ(cellsOf(*test), (Rows{{"5", "1"}, {"0", "0"}, {"0.5", "1"}}));
    EXPECT_EQ(*test->getContinuous(), (Flags{1, 1}));  // every column of the result holds numbers
}

TEST(PcaTask, SecondDocumentOfAnotherWidthStaysUnchanged) {
    auto train = dataset(kExample);
    // Three attributes against the training table's two: the main document is still replaced, the
    // second is left as it is, and one error names the length.
    const Rows other = {{"1", "2", "3", "0"}, {"0", "1", "1", "1"}};
    auto test = dataset(other);
    mPCAOption o = quiet(1);
    const PcaOutcome out = runPcaTask(o, *train, test.get());
    EXPECT_TRUE(out.mainChanged);
    EXPECT_FALSE(out.secondChanged);
    EXPECT_EQ(cellsOf(*test), other);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].title, txt::kError);
    EXPECT_EQ(out.messages[0].text, txt::kVectorLength);
}

TEST(PcaTask, ErrorsOfTheAnalysisLeaveTheTablesUnchanged) {
    // The first case has one attribute column, and the second a single row that leaves nothing to
    // divide by when n - 1 = 0; in both cases neither document changes.
    const Rows cases[] = {{{"1", "0"}, {"2", "1"}}, {{"1", "2", "0"}}};
    const std::string messages[] = {txt::kCovDimension, txt::kCovOneRow};
    for (int i = 0; i < 2; ++i) {
        auto doc = dataset(cases[i]);
        auto second = dataset(kExample);
        mPCAOption o = quiet(1);
        const PcaOutcome out = runPcaTask(o, *doc, second.get());
        EXPECT_FALSE(out.mainChanged);
        EXPECT_EQ(cellsOf(*doc), cases[i]);
        EXPECT_EQ(cellsOf(*second), kExample);
        ASSERT_EQ(out.messages.size(), 1u);
        EXPECT_EQ(out.messages[0].title, txt::kError);
        EXPECT_EQ(out.messages[0].text, messages[i]);
    }
}

TEST(PcaTask, QrCodesAreReportedAfterTheTablesWereReplaced) {
    // Equal variances without covariance: the shifted first column is zero.
    auto zero = dataset({{"1", "0", "1"}, {"-1", "0", "1"}, {"0", "1", "2"}, {"0", "-1", "2"}});
    mPCAOption o = quiet(2);
    PcaOutcome out = runPcaTask(o, *zero, nullptr);
    EXPECT_EQ(out.qr, QrResult::ZeroColumn);
    // mainChanged stays true because a QR code does not undo the replacement, unlike the
    // covariance errors above.
    EXPECT_TRUE(out.mainChanged);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].title, txt::kError);
    EXPECT_EQ(out.messages[0].text, txt::kQrZeroColumn);

    auto slow =
        dataset({{"4", "2", "1", "0"}, {"1", "3", "0", "0"}, {"0", "1", "5", "1"}, {"2", "2", "2", "1"}});
    mPCAOption limited = quiet(2);
    // One iteration is too few for this 4 x 4 covariance; not converging is reported only as a
    // warning, unlike the zero column.
    limited.iterations = 1;
    out = runPcaTask(limited, *slow, nullptr);
    EXPECT_EQ(out.qr, QrResult::NotConverged);
    EXPECT_TRUE(out.mainChanged);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].title, txt::kWarning);
    EXPECT_EQ(out.messages[0].text, txt::kQrNotConverged);
}

class Combination : public ::testing::Test {
  protected:
    // Writes the text in binary mode into the fixture's scratch folder, so line ends reach the
    // reader as given, and returns the path for runCombination.
    std::string vectors(const std::string& text) {
        const std::string name = (dir_.folder() / "vectors.txt").string();
        std::ofstream(name, std::ios::binary) << text;
        return name;
    }
    ScratchDir dir_;
};

TEST_F(Combination, VectorsOfTheRightLengthReplaceBothTables) {
    auto main = dataset({{"1", "2", "3", "4", "9"}, {"5", "6", "7", "8", "7"}});
    auto second = dataset({{"1", "1", "1", "1", "x"}});
    // Four attributes and two weight vectors: row 0 gives 1 and 2 + 0.5 x 4 = 4, and row 1 gives 5
    // and 6 + 0.5 x 8 = 10; the class column moves to index 2.
    const PcaOutcome out = runCombination(*main, second.get(), vectors("1 0 0 0\n0 1 0 0.5\n"));
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(cellsOf(*main), (Rows{{"1", "4", "9"}, {"5", "10", "7"}}));
    EXPECT_EQ(cellsOf(*second), (Rows{{"1", "1.5", "x"}}));  // the class label as it stood
    EXPECT_EQ(main->getTable()->option.classCol, 2);
}

TEST_F(Combination, WrongLengthOrMissingFileChangesNothing) {
    const Rows four = {{"1", "2", "3", "4"}};
    auto main = dataset(four);
    // Four columns with the class last leave three attributes, one fewer than each vector has.
    PcaOutcome out = runCombination(*main, nullptr, vectors("1 0 0 0\n0 1 0 0\n"));
    EXPECT_FALSE(out.mainChanged);
    EXPECT_EQ(cellsOf(*main), four);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, txt::kVectorLength);

    auto fits = dataset({{"1", "2", "3", "4", "0"}});
    auto other = dataset(four);
    // The main table fits, so it changes alone; a second table of the wrong width does not stop
    // it.
    out = runCombination(*fits, other.get(), vectors("1 0 0 0\n"));
    EXPECT_TRUE(out.mainChanged);
    EXPECT_FALSE(out.secondChanged);
    EXPECT_EQ(cellsOf(*other), four);

    // main is still unchanged from the first call, so the missing file is tried on the same table;
    // rfind at position 0 checks that the text begins with the head.
    out = runCombination(*main, nullptr, (dir_.folder() / "missing.txt").string());
    EXPECT_FALSE(out.mainChanged);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].title, txt::kError);
    EXPECT_EQ(out.messages[0].text.rfind(txt::kFileMissingHead, 0), 0u);
    EXPECT_EQ(cellsOf(*main), four);
}

// Single precision used to let rounding along the first eigenvectors swamp the later ones between two
// suppressions, so that every component of iris came out as the first one.
TEST(PcaTask, SinglePrecisionKeepsTheComponentsApart) {
    std::vector<std::vector<float>> byPrecision;
    for (int precision : {1, 3}) {
        // Each precision gets a fresh document, because the task replaces the loaded table.
        auto doc = std::make_unique<mApp>("iris.data");
        doc->load(MORVEL_DATA_DIR "/iris.data");
        mPCAOption o = quiet(3, precision);
        runPcaTask(o, *doc, nullptr);
        byPrecision.push_back(doc->getTable()->toFloatMatrix());
    }
    const auto& single = byPrecision[0];
    const auto& extended = byPrecision[1];
    ASSERT_EQ(single.size(), extended.size());
    for (std::size_t i = 0; i < single.size(); ++i)
        EXPECT_NEAR(single[i], extended[i], 1e-3 * (1 + std::fabs(extended[i]))) << i;
    EXPECT_GT(std::fabs(single[0] - single[1]), 1.0f);  // the first row's components differ
}
