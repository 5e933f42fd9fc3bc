// Encodings: kept from a run, written and read back, applied to a whole document or to a file a block of
// rows at a time with the bytes of the pair run, and the unseen values.
#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "core/TextMessage.h"
#include "dataset/EncodingApply.h"
#include "dataset/EncodingFile.h"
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
            PairErrors errors = transformPair(*training, *test, s, {UnseenPolicy::Part, true});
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
