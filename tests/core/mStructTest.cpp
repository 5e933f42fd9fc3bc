/*
 * Tests of mFormat and its named presets, and of the helpers that read file names. The default
 * mFormat equals the Knn preset; a preset's apply copies its options into an mOption, with a
 * different result for a test file; and the helpers tell whether a name is a test file's, whether
 * two paths share a base name, and what replacing a suffix gives.
 */
#include "core/mStruct.h"

#include <gtest/gtest.h>

TEST(mFormat, DefaultsAreTheKnnPreset) {
    EXPECT_TRUE(mFormat() == namedFormat(FormatType::Knn).format());
    auto texts = mFormat().toTexts();
    const char* expected[] = {"//", "*", "$", " ", "%*", "3", "1", "0"};
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(texts[std::size_t(i)].c_str(), expected[i]);
    mFormat f(mString("?x"), "", "", ";", "", 1, 1, 0);
    EXPECT_STREQ(f.comment.c_str(), "");  // a comment beginning with "?" is empty
}

TEST(NamedFormat, PresetsSetTheirOptions) {
    mOption o;
    o.labelPrefix = "L_";
    mOption fsmTrain = namedFormat(FormatType::Fsm).apply(o, false);
    mOption fsmTest = namedFormat(FormatType::Fsm).apply(o, true);
    // For Fsm the label goes after on the training side and is dropped for a test file, and the
    // prefix is replaced.
    EXPECT_EQ(fsmTrain.labelPos, LabelPosition::After);
    EXPECT_EQ(fsmTest.labelPos, LabelPosition::None);
    EXPECT_STREQ(fsmTrain.labelPrefix.c_str(), "Etykieta_");
    EXPECT_EQ(fsmTrain.writeHeader, 0);
    mOption knn = namedFormat(FormatType::Knn).apply(o, false);
    EXPECT_STREQ(knn.labelPrefix.c_str(), "L_");  // KNN keeps the prefix
    EXPECT_EQ(knn.formatType, FormatType::Knn);
    EXPECT_STREQ(namedFormat(FormatType::C45).format().separator.c_str(), ",");
    EXPECT_STREQ(namedFormat(FormatType::C45).suffix(true), ".test");
}

TEST(FileNames, TestRoleAndPairs) {
    struct Case {
        const char* name;
        bool test;
    } cases[] = {{"iris.test", true}, {"iris.test.d", false}, {"a.t", true},   {"/x/y.z/iris.tes", true},
                 {"iris", false},     {"iris.T", false},      {"a.b.t", false}};
    // "iris.test.d" is not a test name while "iris.test" is, so the last suffix counts, and
    // "iris.T" shows the match is case-sensitive.
    for (const auto& c : cases) EXPECT_EQ(isTestFileName(c.name), c.test) << c.name;
    EXPECT_TRUE(sameBaseName("/a/iris.d", "/b/iris.t"));
    // "a.b.t" and "a.c.d" share a base name, so the comparison stops at the first point; "Iris"
    // against "iris" shows case matters.
    EXPECT_TRUE(sameBaseName("a.b.t", "a.c.d"));
    EXPECT_FALSE(sameBaseName("iris.d", "Iris.t"));
}

TEST(FileNames, SuffixLooksAtTheFileNameOnly) {
    // The point in the directory "my.data" is no suffix, so ".d" is appended.
    EXPECT_EQ(replaceSuffix("/home/u/my.data/iris", ".d"), "/home/u/my.data/iris.d");
    EXPECT_EQ(replaceSuffix("/home/u/iris.data", ".d"), "/home/u/iris.d");
    EXPECT_EQ(replaceSuffix("iris.test.x", ".t"), "iris.test.t");
    EXPECT_EQ(replaceSuffix(".hidden", ".d"), ".hidden.d");  // a point at the first character does not count
}
