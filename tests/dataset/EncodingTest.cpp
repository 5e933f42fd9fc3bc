// Encodings: kept from a run, written and read back, applied to a whole document or to a file a block of
// rows at a time with the bytes of the pair run, and the unseen values.
#include <gtest/gtest.h>

#include <set>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "core/TextMessage.h"
#include "dataset/EncodingApply.h"
#include "dataset/EncodingFile.h"
#include "dataset/FitSummary.h"
#include "dataset/PairTransform.h"
#include "io/FileBatch.h"

namespace {

const TransformSettings kRuns[] = {
    TransformSettings::type1(Type1Mode::FirstLetter, 0),
    TransformSettings::type1(Type1Mode::FirstLetter, 1),
    TransformSettings::type1(Type1Mode::ColumnNumbering, 0),
    TransformSettings::type1(Type1Mode::GlobalNumbering, 0),
    TransformSettings::type1(Type1Mode::Binary, 0),
    TransformSettings::type1(Type1Mode::Random, 0),
    TransformSettings::type2(Type2Procedure::Vectors, true),
    TransformSettings::type2(Type2Procedure::Vectors, false),
    TransformSettings::type2(Type2Procedure::Matrix, true),
    TransformSettings::type2(Type2Procedure::Matrix, false),
    TransformSettings::type2(Type2Procedure::Direct, true),
    TransformSettings::type2(Type2Procedure::Direct, false),
};

std::string runName(const TransformSettings& s) {
    if (s.kind == TransformKind::Type1)
        return "type1 mode " + std::to_string(int(s.mode)) + " start " + std::to_string(s.start);
    return "type2 procedure " + std::to_string(int(s.procedure)) + (s.firstWay ? " first" : " second");
}

std::string sample(const std::string& name) {
    return std::string(MORVEL_DATA_DIR) + "/" + name;
}

std::unique_ptr<mApp> loaded(const std::string& file, const std::optional<Flags>& flags) {
    auto doc = std::make_unique<mApp>(file);
    doc->load(file);
    if (flags) doc->setContinuous(*flags);
    return doc;
}

struct SamplePair {
    const char* train;
    const char* test;
    std::optional<Flags> flags;  // set on both after reading
};

const SamplePair kPairs[] = {
    {"weather_nominal.d", "weather_nominal.t", std::nullopt},
    {"contact-lenses.d", "contact-lenses.t", std::nullopt},
    {"breast-cancer.d", "breast-cancer.t", std::nullopt},
    {"iris.d", "iris.t", Flags{0, 0, 0, 0, 1}},
    {"iris.d", "iris.t", Flags{1, 0, 1, 0, 1}},
    // A training file of another layout, without flags: the test file, which has them, takes the training's.
    {"breast-cancer.data", "breast-cancer.t", std::nullopt},
};

class Encodings : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return scratch_.path(name); }
    ScratchDir scratch_;
};

// The encoding of every run on the samples: read back from its file as it was, and applied to the test
// file a block of 1, 3 or 65536 rows at a time, it gives the bytes of the test document of the pair run.
TEST_F(Encodings, FileEncodedInBlocksGivesThePairRunsTestFile) {
    for (const SamplePair& p : kPairs) {
        for (const TransformSettings& s : kRuns) {
            SCOPED_TRACE(std::string(p.train) + " " + runName(s));
            auto training = loaded(sample(p.train), p.flags);
            auto test = loaded(sample(p.test), p.flags);
            PairErrors errors = transformPair(*training, *test, s, {UnseenPolicy::AsTransformed, true});
            ASSERT_FALSE(errors.training);
            ASSERT_FALSE(errors.test);
            ASSERT_TRUE(errors.encoding);
            test->save(path("pair.t"), true);  // the engine's messages in cells do not read back: bytes count
            const Encoding e = parseEncoding(encodingText(*errors.encoding), "e.menc");
            EXPECT_EQ(e, *errors.encoding);
            for (int blockRows : {1, 3, 1 << 16}) {
                SCOPED_TRACE(blockRows);
                FileBatch batch(true);
                FileEncoding how;
                how.blockRows = blockRows;
                const FileEncoded done = encodeFile(e, sample(p.test), batch, path("applied.t"), how);
                batch.commit();
                EXPECT_EQ(ScratchDir::readBytes(path("applied.t")), ScratchDir::readBytes(path("pair.t")));
                EXPECT_EQ(done.unseen.lines(), errors.unseen.lines());
            }
        }
    }
}

}  // namespace

namespace {

const StandardizeSettings kStandardizations[] = {
    {StandardizeMethod::DivideByMax, 1, StandardizeScope::All, 1},
    {StandardizeMethod::MeanRadius, 1, StandardizeScope::All, 1},
    {StandardizeMethod::MeanRadius, 2, StandardizeScope::Continuous, 1},
    {StandardizeMethod::DivideByMax, 1, StandardizeScope::Column, 3},
    {StandardizeMethod::MeanRadius, 0, StandardizeScope::Column, 2},
};

// Both files of a pair divided by the training file's figures; the encoding applied to the test file a
// block at a time gives the same bytes, also where cells without a number take values from later rows
// and cells with two numbers leave one for the rows after them.
TEST_F(Encodings, StandardizationOfAPairAndItsEncodingAgree) {
    ScratchDir::writeBytes(path("train.txt"), "2,1,7,a\n4,2,9,b\n8,3,8,a\n");
    ScratchDir::writeBytes(path("test.txt"), "abc,4,8,a\n3,?,1 2,b\n?,x,y,a\n5 6,5,6,b\n1,1,2,a\nz,2,3,b\n");
    const std::pair<std::string, std::string> files[] = {{sample("iris.d"), sample("iris.t")},
                                                         {path("train.txt"), path("test.txt")}};
    for (const auto& [train, testFile] : files) {
        for (const StandardizeSettings& s : kStandardizations) {
            SCOPED_TRACE(train + " method " + std::to_string(int(s.method)) + " scope " +
                         std::to_string(int(s.scope)));
            auto training = loaded(train, std::nullopt);
            auto test = loaded(testFile, std::nullopt);
            const Encoding e = parseEncoding(encodingText(fitStandardize(*training, s)), "e.menc");
            applyEncoding(e, *test, UnseenPolicy::AsTransformed);
            test->save(path("pair.t"));
            for (int blockRows : {1, 2, 1 << 16}) {
                SCOPED_TRACE(blockRows);
                FileBatch batch;
                FileEncoding how;
                how.blockRows = blockRows;
                encodeFile(e, testFile, batch, path("applied.t"), how);
                batch.commit();
                EXPECT_EQ(ScratchDir::readBytes(path("applied.t")), ScratchDir::readBytes(path("pair.t")));
            }
        }
    }
}

// The figures are the training file's: a test value above the training maximum becomes more than 1.
TEST_F(Encodings, TestFileIsDividedByTheTrainingFiguresNotItsOwn) {
    auto training = makeDoc("2,a|4,b");
    auto test = makeDoc("8,a|2,b");
    const Encoding e =
        fitStandardize(*training, {StandardizeMethod::DivideByMax, 1, StandardizeScope::All, 1});
    applyEncoding(e, *test, UnseenPolicy::AsTransformed);
    EXPECT_EQ(cellLine(*training), "0.5,a|1,b");
    EXPECT_EQ(cellLine(*test), "2,a|0.5,b");
}

}  // namespace

namespace {

Encoding settingsOf(const TransformSettings& s) {
    Encoding e;
    e.kind = s.kind == TransformKind::Type1 ? EncodingKind::Type1 : EncodingKind::Type2;
    e.transform = s;
    return e;
}

// The summary of rows first .. first + n - 1 of the table, gathered in two blocks and read back from its
// file.
FitSummary summaryOfRows(const Encoding& settings, const mDane& table, const Flags* flags, int first, int n) {
    auto part = std::make_unique<mApp>("part.data");
    part->setTable(rowsOf(table, first, n));
    if (flags) part->setContinuous(*flags);
    FitSummary s = FitSummary::start(settings, *part);
    const int half = n / 2;
    s.add(*rowsOf(table, first, half));
    s.add(*rowsOf(table, first + half, n - half));
    return parseSummary(summaryText(s), "part.mpart");
}

// Random values are drawn anew by each fit: the tables are compared without them, and each table's
// random texts must be pairwise different.
void forgetRandomTexts(Encoding& e) {
    if (!e.isType1(Type1Mode::Random)) return;
    std::set<std::string> all;
    std::size_t count = 0;
    for (EncodedColumn& t : e.tables) {
        EXPECT_EQ(t.texts.size(), t.values.size());
        all.insert(t.texts.begin(), t.texts.end()), count += t.texts.size();
        t.texts.clear();
    }
    EXPECT_EQ(all.size(), count);
}

// Fitted from the summaries of its parts, merged in order, a training file gets the encoding its run
// keeps: the same values in the same order, codes, counts, probabilities and classes.
TEST_F(Encodings, FitFromTheSummariesOfPartsEqualsTheEncodingOfTheRun) {
    for (const SamplePair& p : kPairs) {
        for (const TransformSettings& s : kRuns) {
            SCOPED_TRACE(std::string(p.train) + " " + runName(s));
            auto training = loaded(sample(p.train), p.flags);
            const mDane whole = *training->getTable();
            const Flags* flags = training->getContinuous();
            const std::optional<Flags> kept = flags ? std::optional<Flags>(*flags) : std::nullopt;
            Encoding viaRun = fitTransform(*training, s);
            forgetRandomTexts(viaRun);
            const int rows = whole.rows(), third = rows / 3;
            const Flags* f = kept ? &*kept : nullptr;
            FitSummary merged = summaryOfRows(settingsOf(s), whole, f, 0, third);
            merged.merge(summaryOfRows(settingsOf(s), whole, f, third, third), "2.mpart");
            merged.merge(summaryOfRows(settingsOf(s), whole, f, 2 * third, rows - 2 * third), "3.mpart");
            Encoding viaParts = encodingFromSummary(merged);
            forgetRandomTexts(viaParts);
            EXPECT_EQ(viaParts, viaRun);
            EXPECT_EQ(merged.rows, rows);
        }
    }
}

TEST_F(Encodings, PartsOfAnotherLayoutAreNotMerged) {
    auto a = makeDoc("x,p|y,q"), b = makeDoc("x,p,1|y,q,2");
    const Encoding settings = settingsOf(TransformSettings::type1(Type1Mode::ColumnNumbering, 0));
    FitSummary first = FitSummary::start(settings, *a), second = FitSummary::start(settings, *b);
    EXPECT_THROW(first.merge(second, "b.mpart"), TextMessage);
}

}  // namespace
