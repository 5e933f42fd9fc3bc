// The transformations of a named table name the columns they make, keep the names of those they rewrite,
// cost nothing for an unnamed table, and read letters as the document's encoding says.
#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "dataset/StatisticsSheet.h"

namespace {

using Names = std::vector<std::string>;

TEST(NamedTransforms, IndicatorColumnsAreNamedByValue) {
    auto doc = namedDoc("sunny,1.5,no|rain,2,yes|sunny,3,yes", {"outlook", "temp", "play"});
    doc->setContinuous({0, 1, 1});
    doc->transformType1(Type1Mode::Binary, 0);
    EXPECT_EQ(doc->getTable()->names(), (Names{"outlook=sunny", "outlook=rain", "temp", "play"}));
}

TEST(NamedTransforms, ProbabilityVectorsAreNamedByClass) {
    auto doc = namedDoc("a,x,no|b,y,yes|a,y,yes", {"f", "", "play"});
    doc->transformType2(Type2Procedure::Vectors, true);
    EXPECT_EQ(doc->getTable()->names(),
              (Names{"f:P(no)", "f:P(yes)", "cecha2:P(no)", "cecha2:P(yes)", "play"}));
}

TEST(NamedTransforms, OtherModesKeepTheNames) {
    for (Type1Mode mode : {Type1Mode::FirstLetter, Type1Mode::ColumnNumbering, Type1Mode::GlobalNumbering,
                           Type1Mode::Random}) {
        auto doc = namedDoc("a,x,no|b,y,yes", {"f", "g", "play"});
        doc->transformType1(mode, 0);
        EXPECT_EQ(doc->getTable()->names(), (Names{"f", "g", "play"})) << int(mode);
    }
    for (Type2Procedure p : {Type2Procedure::Matrix, Type2Procedure::Direct}) {
        auto doc = namedDoc("a,x,no|b,y,yes", {"f", "g", "play"});
        doc->transformType2(p, true);
        EXPECT_EQ(doc->getTable()->names(), (Names{"f", "g", "play"})) << int(p);
    }
}

TEST(NamedTransforms, UnnamedTablesStayUnnamed) {
    auto doc = makeDoc("a,x,no|b,y,yes");
    doc->transformType1(Type1Mode::Binary, 0);
    EXPECT_FALSE(doc->getTable()->named());
    doc->transformType2(Type2Procedure::Vectors, true);
    EXPECT_FALSE(doc->getTable()->named());
}

// A class column numbered by a transformation keeps what its numbers stand for, through a second numbering
// too, for the windows that name the classes; numbers that stand for themselves keep nothing.
TEST(ClassNumbers, RememberTheLabelsTheyReplaced) {
    const struct {
        const char* rows;
        int runs;
        Names labels;
    } cases[] = {
        {"a,x,no|b,y,yes|a,y,no", 1, {"no", "yes"}},  {"a,x,no|b,y,yes|a,y,no", 2, {"no", "yes"}},
        {"a,x,yes|b,y,no|a,y,yes", 2, {"yes", "no"}}, {"a,x,1|b,y,2|a,y,1", 1, {}},
        {"a,x,2|b,y,1|a,y,2", 1, {"2", "1"}},
    };
    for (const auto& c : cases) {
        auto doc = makeDoc(c.rows);
        for (int i = 0; i < c.runs; ++i) doc->transformType2(Type2Procedure::Matrix, true);
        const mDane& t = *doc->getTable();
        EXPECT_EQ(t.column(t.option.classCol).classLabels(), c.labels) << c.rows << " x" << c.runs;
    }
    // The statistics name each numbered class by its label.
    auto doc = makeDoc("a,x,no|b,y,yes|a,y,no");
    doc->transformType2(Type2Procedure::Matrix, true);
    const StatisticsSheet sheet(*doc);
    EXPECT_EQ(sheet.classLabel(1), "2");
    EXPECT_EQ(sheet.numberedLabel(1), "yes");
    EXPECT_EQ(sheet.numberedLabel(2), "");
}

// A UTF-8 "ż" is one letter, numbered as the same letter of a Windows-1250 document.
TEST(FirstLetter, ReadsLettersAsTheEncodingSays) {
    auto cp = makeDoc("\xBF\xF3\xB3w,k|abc,k");
    auto utf = makeDoc("\xC5\xBC\xC3\xB3\xC5\x82w,k|abc,k");
    utf->setEncoding(TextEncoding::Utf8);
    auto chinese = makeDoc("\xE4\xB8\xAD,k|abc,k");
    chinese->setEncoding(TextEncoding::Utf8);
    for (mApp* doc : {cp.get(), utf.get(), chinese.get()}) doc->transformType1(Type1Mode::FirstLetter, 97);
    EXPECT_EQ(columnLine(*cp, 0), "-65,97");  // 0xBF as a signed byte
    EXPECT_EQ(columnLine(*utf, 0), columnLine(*cp, 0));
    EXPECT_EQ(columnLine(*chinese, 0), "20013,97");  // U+4E2D, beyond every byte
}

}  // namespace
