// Training/test pairs: the test document receives the training document's codes.
#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "core/Messages.h"
#include "dataset/PairTransform.h"

namespace {

// Text a Vectors run writes into every slot of a block whose value the training document never
// had, as the VectorsUnseenFillTheBlock case expects: "z,p" becomes kErr, kErr and class 1.
const std::string kErr = txt::kVectorMissing;

// One example. The training and test fields are makeDoc row texts, with rows split by "|" and
// cells by ",". The expected fields are cellLine output in the same form.
struct Case {
    const char* name;
    TransformSettings settings;
    const char* training;
    const char* test;
    std::string expectedTraining;
    std::string expectedTest;
};

// gtest calls this to print a Case in failure output, so a failing instance is shown by its name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PairExamples : public ::testing::TestWithParam<Case> {};

// Besides the cells, the test checks what the pair leaves behind. Neither document keeps tables,
// the test document's buildTables is 1 and the training document's keepTables is 0.
TEST_P(PairExamples, TestDocumentGetsTrainingCodes) {
    const Case& c = GetParam();
    auto training = makeDoc(c.training), test = makeDoc(c.test);
    const PairErrors errors = transformPair(*training, *test, c.settings);
    EXPECT_FALSE(errors.training);
    EXPECT_FALSE(errors.test);
    EXPECT_EQ(cellLine(*training), c.expectedTraining);
    EXPECT_EQ(cellLine(*test), c.expectedTest);
    EXPECT_EQ(training->tables, nullptr);
    EXPECT_EQ(test->tables, nullptr);
    EXPECT_EQ(test->buildTables, 1);
    EXPECT_EQ(training->keepTables, 0);
}

// Type1 runs here always start at 0. Type2 runs take the first way unless told otherwise.
TransformSettings kMode(Type1Mode m) {
    return TransformSettings::type1(m, 0);
}
TransformSettings kProcedure(Type2Procedure p, bool firstWay = true) {
    return TransformSettings::type2(p, firstWay);
}

// The last argument names each instance after Case::name. In the first case the training document
// numbers a→1 and b→2 and its classes x→1 and y→2. The test row "c,y" has an unseen c, which
// becomes "Zle", and its class y stays 2. In MatrixTrainingCounts, x occurs three times, twice
// with p, giving 2/3 = 0.66667 and 1/3 = 0.33333. A test "y,p" gives 0 because y never came with
// p.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairExamples,
    ::testing::Values(Case{"ColumnNumbering", kMode(Type1Mode::ColumnNumbering), "a,x|b,y", "b,x|c,y",
                           "1,1|2,2", "2,1|Zle,2"},
                      // Test class numbers follow the training document; a new label takes the next number.
                      Case{"ClassNumbersFollowTraining", kMode(Type1Mode::ColumnNumbering), "a,p|b,q",
                           "a,q|b,p|a,r", "1,1|2,2", "1,2|2,1|1,3"},
                      Case{"GlobalNumberingUnseenIsWrong", kMode(Type1Mode::GlobalNumbering), "a,p|b,q",
                           "b,q|c,p", "1,1|2,2", "2,2|Zle,1"},
                      Case{"FirstLetterOwnData", kMode(Type1Mode::FirstLetter), "a,p|b,q", "c,q", "0,1|1,2",
                           "2,2"},
                      // Binary: the training widths and slots; an unseen value leaves its block at zeros.
                      Case{"BinarySameColumns", kMode(Type1Mode::Binary), "red,p|blue,q",
                           "blue,p|green,q|red,p", "1,0,1|0,1,2", "0,1,1|0,0,2|1,0,1"},
                      Case{"VectorsUnseenFillTheBlock", kProcedure(Type2Procedure::Vectors), "x,p|y,q",
                           "z,p|x,q", "1,0,1|0,1,2", kErr + "," + kErr + ",1|1,0,2"},
                      // b is the training document's number of classes even when the test holds fewer.
                      Case{"VectorsTrainingWidth", kProcedure(Type2Procedure::Vectors), "x,p|y,q|x,r", "y,q",
                           "0.5,0,0.5,1|0,1,0,2|0.5,0,0.5,3", "0,1,0,2"},
                      Case{"MatrixTrainingCounts", kProcedure(Type2Procedure::Matrix), "x,p|x,p|x,q|y,q",
                           "x,q|y,p|z,q", "0.66667,1|0.66667,1|0.33333,2|1,2", "0.33333,2|0,1|0,2"},
                      Case{"DirectOwnData", kProcedure(Type2Procedure::Direct), "x,p|y,q", "x,q|x,q|y,p",
                           "1,1|1,2", "1,2|1,2|1,1"},
                      // Second way: the test document's shares are those of the training classes.
                      Case{"VectorsSecondWay", kProcedure(Type2Procedure::Vectors, false), "x,p|x,p|x,q|y,q",
                           "y,p|x,q", "1,0.5,1|1,0.5,1|1,0.5,2|0,0.5,2", "0,0.5,1|1,0.5,2"},
                      Case{"MatrixSecondWay", kProcedure(Type2Procedure::Matrix, false), "x,p|x,p|x,q|y,q",
                           "x,q|y,p", "1,1|1,1|0.5,2|0.5,2", "0.5,2|0,1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A column marked continuous in the training document only is copied in both files; one marked in the
// test document only is converted in both: the test document takes the training flags.
TEST(PairTransform, TheTestDocumentTakesTheTrainingFlags) {
    // Both directions are run. When the training document marks column 1 continuous, 1.5 and 2.5
    // are copied. When only the test document marks it, the unmarked training flags win: the
    // values are numbered 1 and 2 like words, and the test document ends with no flags.
    for (const bool trainingFlags : {true, false}) {
        auto training = makeDoc("a,1.5,p|b,2.5,q"), test = makeDoc("b,2.5,q|a,1.5,p");
        if (trainingFlags)
            training->setContinuous({0, 1, 1});
        else
            test->setContinuous({0, 1, 1});
        transformPair(*training, *test, kMode(Type1Mode::ColumnNumbering));
        EXPECT_EQ(cellLine(*training), trainingFlags ? "1,1.5,1|2,2.5,2" : "1,1,1|2,2,2");
        EXPECT_EQ(cellLine(*test), trainingFlags ? "2,2.5,2|1,1.5,1" : "2,2,2|1,1,1");
        EXPECT_EQ(test->getContinuous() != nullptr, trainingFlags);
    }
}

// The test document reuses, per column, the random text the training document drew for the same
// value. Its "b" in column 0 equals training row 1, and the unseen "c" becomes txt::kWrong.
TEST(PairTransform, RandomCodesAreShared) {
    auto training = makeDoc("a,b,p|b,a,q"), test = makeDoc("b,b,q|c,a,p");
    transformPair(*training, *test, kMode(Type1Mode::Random));
    EXPECT_EQ(test->getTable()->text(0, 0), training->getTable()->text(1, 0));
    EXPECT_EQ(test->getTable()->text(0, 1), training->getTable()->text(0, 1));
    EXPECT_EQ(test->getTable()->text(1, 1), training->getTable()->text(1, 1));
    EXPECT_EQ(test->getTable()->text(1, 0), txt::kWrong);
}

// With classCol at -1 the training run fails with kColOutOfRange. transformPair still converts the
// test document and reports no test error.
TEST(PairTransform, TrainingErrorIsReportedAndTestStillRuns) {
    auto training = makeDoc("x,p|y,q"), test = makeDoc("x,p|y,q");
    training->getTable()->option.classCol = -1;
    const PairErrors errors = transformPair(*training, *test, kProcedure(Type2Procedure::Matrix));
    ASSERT_TRUE(errors.training);
    EXPECT_EQ(*errors.training, txt::kColOutOfRange);
    EXPECT_FALSE(errors.test);
    EXPECT_EQ(cellLine(*test), "1,1|1,2");
}

// A PairTransform given only its training document and then destroyed leaves the test document
// untouched. The training document's tables are gone after the scope ends.
TEST(PairTransform, ATestDocumentLeftOutIsLeftAloneAndTheTablesGo) {
    auto training = makeDoc("a,p|b,q"), test = makeDoc("a,p");
    {
        PairTransform pair(kMode(Type1Mode::ColumnNumbering));
        pair.training(*training);
    }
    EXPECT_EQ(cellLine(*training), "1,1|2,2");
    EXPECT_EQ(cellLine(*test), "a,p");
    EXPECT_EQ(training->tables, nullptr);
}

// The steps are taken one per document. Before any undo, the test document already carries the
// training codes. Swapping each step back into its document, test first, restores both original
// texts.
TEST(PairTransform, StepsTakeEachDocumentBackAndTheTestKeepsTheTrainingCodes) {
    auto training = makeDoc("a,x|b,y"), test = makeDoc("b,x|c,y");
    PairTransform pair(kMode(Type1Mode::ColumnNumbering));
    std::unique_ptr<ChangeStep> first = pair.trainingStep(*training);
    std::unique_ptr<ChangeStep> second = pair.testStep(*test);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "Transformacja typ1");
    EXPECT_EQ(cellLine(*test), "2,1|Zle,2");
    second->swap(*test);
    first->swap(*training);
    EXPECT_EQ(cellLine(*training), "a,x|b,y");
    EXPECT_EQ(cellLine(*test), "b,x|c,y");
}

// A run with nothing to convert (every feature continuous, the classes numbers already) gives no step.
TEST(PairTransform, ARunThatChangesNothingGivesNoStep) {
    // The single feature is marked continuous and the classes are already numbers, so neither kind
    // of run yields a step and the cells stay as they were. A symbolic feature does yield one.
    auto doc = makeDoc("1.5,1|2.5,2");
    doc->setContinuous({1, 1});
    EXPECT_EQ(transformStep(*doc, kProcedure(Type2Procedure::Vectors)), nullptr);
    EXPECT_EQ(transformStep(*doc, kMode(Type1Mode::ColumnNumbering)), nullptr);
    EXPECT_EQ(cellLine(*doc), "1.5,1|2.5,2");
    auto symbolic = makeDoc("a,1|b,2");
    EXPECT_TRUE(transformStep(*symbolic, kMode(Type1Mode::ColumnNumbering)));
}

// A failing run throws FailedChange with the message and a step holding what was changed before
// the failure. takeStep hands that step over only once; a second call returns an empty pointer.
TEST(PairTransform, ARunThatFailsHandsBackTheStepOfWhatItDid) {
    auto doc = makeDoc("x,p|y,q");
    doc->getTable()->option.classCol = -1;
    try {
        transformStep(*doc, kProcedure(Type2Procedure::Matrix));
        FAIL() << "the transformation should fail";
    } catch (const FailedChange& e) {
        EXPECT_EQ(e.text(), txt::kColOutOfRange);
        std::unique_ptr<ChangeStep> step = e.takeStep();
        ASSERT_TRUE(step);
        EXPECT_EQ(step->name(), "Transformacja typ2");
        EXPECT_FALSE(e.takeStep());  // once
    }
}

}  // namespace
