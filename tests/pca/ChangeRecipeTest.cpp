// Every step function of the change recipe, walked through do, undo, redo and undo again: the document's
// bytes (its file as saved, and every cell, setting and flag as held) after each undo are those before the
// change, after each redo those after it. The PCA's steps are the highest layer's, so the walk lives here.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "dataset/BlockSteps.h"
#include "dataset/EditSteps.h"
#include "dataset/EncodingSteps.h"
#include "dataset/Operations.h"
#include "dataset/PairTransform.h"
#include "dataset/SettingsSteps.h"
#include "pca/PcaSteps.h"

namespace {

// Four rows, four columns, with repeated values so that each step has something to change: "x"
// sits in two cells of column 2 for the replace, and column 1 runs 1.5, 2, 4, 8, so sorting it
// descending reverses the rows.
const Rows kRows = {
    {"a", "1.5", "x", "k1"}, {"b", "2", "y", "k2"}, {"c", "4", "x", "k1"}, {"a", "8", "z", "k2"}};

// Everything the document holds, as bytes: its file as the writer makes it, then each cell (never assigned
// or its text), the settings and the flags.
std::string documentBytes(mApp& doc) {
    // The file lives in a scratch folder held only for this call, and is read back before the
    // folder goes.
    ScratchDir dir;
    const std::string file = dir.path("doc.d");
    doc.save(file, true);  // the bytes as the layout has them, whether or not they read back
    std::ifstream in(file, std::ios::binary);
    std::string out(std::istreambuf_iterator<char>(in), {});
    const mDane& t = *doc.getTable();
    // Cells are written column by column; "<unset>" keeps a cell never assigned apart from one
    // that holds empty text.
    out += "\ncells";
    for (int c = 0; c < t.cols(); ++c)
        for (int r = 0; r < t.rows(); ++r)
            (out += '|') += t.assigned(r, c) ? std::string(t.text(r, c)) : "<unset>";
    // The enums go in as ints, and every setting is joined by a space, so any setting a step
    // changes changes the bytes.
    const mOption& o = t.option;
    out += "\noption " + std::to_string(o.rows) + ' ' + std::to_string(o.cols) + ' ' +
           std::to_string(o.classCol) + ' ' + std::to_string(int(o.labelPos)) + ' ' +
           std::to_string(int(o.formatType)) + ' ' + std::to_string(o.writeHeader) + ' ' +
           std::string(o.missingMark.view()) + ' ' + std::string(o.labelPrefix.view());
    for (const mString& text : t.format.toTexts()) (out += "\nformat ") += text.view();
    out += "\nflags";
    // A document with no flags gives a bare "flags" line, which is not the same as a list of
    // zeros.
    if (const Flags* flags = doc.getContinuous())
        for (unsigned char f : *flags) out += ' ' + std::to_string(f);
    out += std::string("\nencoding ") + encoding::name(doc.encoding());
    for (int c = 0; c < t.cols(); ++c) {
        (out += "\nname ") += t.name(c);
        for (const std::string& label : t.column(c).classLabels()) (out += " label ") += label;
    }
    return out;
}

// The step function makes the change on the document it is given and returns the step that swaps
// it back; rows defaults to kRows, and only the encoding and PCA cases give their own.
struct Case {
    const char* name;
    std::function<std::unique_ptr<ChangeStep>(mApp&)> step;
    Operation operation;
    Rows rows = kRows;
};

// gtest calls this to print a parameter, so a failure shows the case name and not the struct's
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Label position, label prefix and header are all set, so the format step differs from the
// document's layout in more than the format.
FileLayout fsmLayout() {
    FileLayout layout;
    layout.format = namedFormat(FormatType::Fsm).format();
    layout.labelPos = LabelPosition::After;
    layout.labelPrefix = "w";
    layout.writeHeader = 0;
    return layout;
}

// With logToFile off, the PCA writes no log beside the scratch files.
mPCAOption pcaOptions() {
    mPCAOption o;
    o.logToFile = false;
    o.components = 1;
    return o;
}

// Every column but the last is a number, which is what the PCA works on.
const Rows kNumbers = {{"1", "2", "k1"}, {"3", "6", "k2"}, {"2", "5", "k1"}};
// "łódź" and "żółw" in Windows-1250.
const Rows kPolish = {{"\xb3\xf3\x64\x9f", "1", "k1"}, {"\xbf\xf3\xb3w", "2", "k2"}};

// Each case names the step, builds it on the document, and gives the operation whose changeName
// the step must carry.
const Case kCases[] = {
    {"cell", [](mApp& d) { return cellStep(d, 1, 2, "nowy"); }, Operation::CellEdit},
    {"moveColumn", [](mApp& d) { return moveStep(d, Axis::Columns, 0, 2); }, Operation::MoveColumn},
    {"moveRow", [](mApp& d) { return moveStep(d, Axis::Rows, 3, 0); }, Operation::MoveRow},
    {"presetKnn", [](mApp& d) { return presetStep(d, FormatType::Knn, false); }, Operation::PresetKnn},
    {"presetC45Test", [](mApp& d) { return presetStep(d, FormatType::C45, true); }, Operation::PresetC45},
    {"presetCsv", [](mApp& d) { return presetStep(d, FormatType::Csv, false); }, Operation::PresetCsv},
    {"presetArff", [](mApp& d) { return presetStep(d, FormatType::Arff, true); }, Operation::PresetArff},
    {"encoding", [](mApp& d) { return encodingStep(d, TextEncoding::Utf8); }, Operation::Encoding, kPolish},
    {"classColumn", [](mApp& d) { return classColumnStep(d, 0, "-"); }, Operation::ClassColumn},
    {"continuous",
     [](mApp& d) {
         // The test sets the flags to {0, 1, 0, 1} first, so these flags differ and the bytes
         // change.
         return continuousStep(d, {0, 0, 1, 1});
     },
     Operation::Continuous},
    {"format", [](mApp& d) { return formatStep(d, fsmLayout()); }, Operation::Format},
    {"cutColumns", [](mApp& d) { return cutStep(d, 2, 3, Axis::Columns); }, Operation::Cut},
    {"cutRows", [](mApp& d) { return cutStep(d, 1, 2, Axis::Rows); }, Operation::Cut},
    {"pasteRows", [](mApp& d) { return pasteStep(d, "p\tq\tr\ts\r\n", Axis::Rows, 2); }, Operation::Paste},
    {"pasteColumns", [](mApp& d) { return pasteStep(d, "p\r\nq\r\nr\r\ns\r\n", Axis::Columns, 0); },
     Operation::Paste},
    {"replace", [](mApp& d) { return replaceStep(d, "x", "X", false, 0); }, Operation::Replace},
    {"clearBlock",
     [](mApp& d) {
         return clearBlockStep(d, {1, 2, 3, 3});
     },
     Operation::ClearCells},
    {"pasteBlock", [](mApp& d) { return pasteBlockStep(d, "p\tq\r\n\tr\r\n", 2, 1); }, Operation::PasteBlock},
    {"sortText", [](mApp& d) { return sortStep(d, 2, SortOrder::Ascending); }, Operation::SortRows},
    {"sortNumbers", [](mApp& d) { return sortStep(d, 1, SortOrder::Descending); }, Operation::SortRows},
    {"standardize",
     [](mApp& d) {
         return standardizeStep(d, StandardizeMethod::DivideByMax, 1, StandardizeScope::Column, 2);
     },
     Operation::Standardize},
    {"type1Binary", [](mApp& d) { return transformStep(d, TransformSettings::type1(Type1Mode::Binary, 0)); },
     Operation::Type1},
    {"type1FirstLetter",
     [](mApp& d) { return transformStep(d, TransformSettings::type1(Type1Mode::FirstLetter, 3)); },
     Operation::Type1},
    {"type2Vectors",
     [](mApp& d) { return transformStep(d, TransformSettings::type2(Type2Procedure::Vectors, true)); },
     Operation::Type2},
    {"type2Matrix",
     [](mApp& d) { return transformStep(d, TransformSettings::type2(Type2Procedure::Matrix, false)); },
     Operation::Type2},
    {"pca",
     [](mApp& d) {
         mPCAOption o = pcaOptions();
         // main is the step for this document; with nullptr as the second document there is no
         // second step.
         return pcaWithSteps(o, d, nullptr).main;
     },
     Operation::Pca, kNumbers},
    {"applyEncoding",
     [](mApp& d) {
         // The encoding is fitted on a source in which "c" of column 0 and "y" of column 2 never
         // appear, so those cells of the document fall under UnseenPolicy::Missing.
         auto source = dataset({{"b", "1", "z", "k2"}, {"a", "3", "x", "k1"}});
         source->setContinuous({0, 1, 0, 1});
         auto e = std::make_shared<const Encoding>(
             fitTransform(*source, TransformSettings::type1(Type1Mode::ColumnNumbering, 0)));
         return applyEncodingStep(d, e, UnseenPolicy::Missing);
     },
     Operation::ApplyEncoding},
};

class EveryStep : public testing::TestWithParam<Case> {};

// The empty prefix and the generator make each test's name the case's name, which therefore holds
// only letters.
INSTANTIATE_TEST_SUITE_P(, EveryStep, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The flags count comes from the width of the first row less one, so rows must not be empty; for
// kRows that is three zero flags.
std::unique_ptr<mApp> document(const Rows& rows, const char* name) {
    auto doc = dataset(rows);
    doc->setContinuous(Flags(rows[0].size() - 1, 0));
    doc->setFileName(name);
    return doc;
}

// Undo, redo, undo, redo: the bytes before and after each time, and the file name never moves.
void walk(mApp& doc, ChangeStep& step, const std::string& before, const std::string& after) {
    // Taken before any swap, so every round is checked against the name the document had when the
    // step was made.
    const std::string name = doc.fileName();
    for (int round = 0; round < 2; ++round) {
        // The step has just been done, so the first swap undoes it and the second redoes it; a
        // second round shows that a step swapped once can still swap back.
        step.swap(doc);
        EXPECT_EQ(documentBytes(doc), before) << "undo, round " << round;
        step.swap(doc);
        EXPECT_EQ(documentBytes(doc), after) << "redo, round " << round;
        EXPECT_EQ(doc.fileName(), name) << "a step never moves the file name";
    }
}

}  // namespace

TEST_P(EveryStep, UndoAndRedoGiveBackTheDocumentByteForByte) {
    auto doc = document(GetParam().rows, "doc.data");
    // These flags are held by the "before" bytes, so undoing the continuous step must bring back
    // exactly these.
    doc->setContinuous({0, 1, 0, 1});
    const std::string before = documentBytes(*doc);
    std::unique_ptr<ChangeStep> step = GetParam().step(*doc);
    ASSERT_TRUE(step);
    // The step's name is checked against the operation in the case, which ties each step to the
    // operation the case names.
    EXPECT_EQ(step->name(), changeName(GetParam().operation));
    const std::string after = documentBytes(*doc);
    // A step that changed nothing would pass the walk without proving anything, so every case must
    // move the bytes.
    ASSERT_NE(after, before);
    walk(*doc, *step, before, after);
}

// The steps made on the two documents of a pair: each takes back its own document.
TEST(PairSteps, EachDocumentGoesBackByteForByte) {
    // Column numbering fitted on the training document and applied to the test document; "z" in
    // the test row does not occur in column 2 of kRows.
    const TransformSettings s = TransformSettings::type1(Type1Mode::ColumnNumbering, 0);
    auto training = document(kRows, "doc.d"), test = document({{"b", "2", "z", "k2"}}, "doc.t");
    const std::string trainingBefore = documentBytes(*training), testBefore = documentBytes(*test);
    PairTransform pair(s);
    std::unique_ptr<ChangeStep> first = pair.trainingStep(*training);
    std::unique_ptr<ChangeStep> second = pair.testStep(*test);
    ASSERT_TRUE(first && second);
    // The "after" bytes are taken now, once both steps are made and before any swap.
    walk(*training, *first, trainingBefore, documentBytes(*training));
    walk(*test, *second, testBefore, documentBytes(*test));

    auto main = document(kNumbers, "num.d"), other = document({{"2", "4", "k1"}, {"0", "1", "k2"}}, "num.t");
    const std::string mainBefore = documentBytes(*main), otherBefore = documentBytes(*other);
    mPCAOption o = pcaOptions();
    // Given the second document, pcaWithSteps returns a step for each document, and each is walked
    // on its own document.
    PcaChanges changes = pcaWithSteps(o, *main, other.get());
    ASSERT_TRUE(changes.main && changes.second);
    walk(*main, *changes.main, mainBefore, documentBytes(*main));
    walk(*other, *changes.second, otherBefore, documentBytes(*other));

    // A pair standardized by the training document's figures.
    auto first2 = document(kNumbers, "num.d"),
         second2 = document({{"2", "4", "k1"}, {"0", "1", "k2"}}, "num.t");
    const std::string firstBefore = documentBytes(*first2), secondBefore = documentBytes(*second2);
    // Scope All with 1 as the divisor setting; the test document's step is then made after the
    // training document's.
    PairStandardize standardize({StandardizeMethod::DivideByMax, 1, StandardizeScope::All, 1});
    std::unique_ptr<ChangeStep> one = standardize.trainingStep(*first2);
    std::unique_ptr<ChangeStep> two = standardize.testStep(*second2);
    ASSERT_TRUE(one && two);
    walk(*first2, *one, firstBefore, documentBytes(*first2));
    walk(*second2, *two, secondBefore, documentBytes(*second2));
}
