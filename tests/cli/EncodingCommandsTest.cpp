// --save-encoding, apply and fit through morvel-batch: an encoding applied to the test file of its pair
// gives the same bytes as the pair run.
#include <filesystem>

#include "BatchFixtures.h"

namespace fs = std::filesystem;

namespace {

class EncodingCommands : public BatchTest {};

// Every mode and procedure, with the options on reading and writing that change what is converted and how
// the result is written.
const char* const kRuns[] = {
    "type1 --mode 0",      "type1 --mode 0 --start 1",
    "type1 --mode 1",      "type1 --mode 2",
    "type1 --mode 3",      "type1 --mode 4",
    "type2 --procedure 0", "type2 --procedure 0 --way second",
    "type2 --procedure 1", "type2 --procedure 1 --way second",
    "type2 --procedure 2", "type2 --procedure 2 --way second",
};

struct Pair {
    const char* name;
    const char* train;
    const char* test;
    const char* reading;  // options on reading: the encoding keeps what they set
    const char* writing;  // options on writing, given to both runs
};

const Pair kPairs[] = {
    {"Weather", "weather_nominal.d", "weather_nominal.t", "", ""},
    {"Lenses", "contact-lenses.d", "contact-lenses.t", "", ""},
    {"BreastCancer", "breast-cancer.d", "breast-cancer.t", "", ""},
    {"IrisAsSymbols", "iris.d", "iris.t", "--continuous none", ""},
    {"IrisTwoContinuous", "iris.d", "iris.t", "--continuous 1-2", ""},
    {"LensesClassFirstFsm", "contact-lenses.d", "contact-lenses.t", "--class-column 1", "--format fsm"},
    {"WeatherMissingMark", "weather_nominal.d", "weather_nominal.t", "--missing sunny", "--format c45"},
};

TEST_F(EncodingCommands, ApplyGivesTheBytesOfThePairRunForEveryModeAndProcedure) {
    for (const Pair& p : kPairs) {
        for (const char* runArgs : kRuns) {
            SCOPED_TRACE(std::string(p.name) + ": " + runArgs);
            // Unseen values leave the engine's message in cells, which a KNN line cannot carry: the bytes are
            // what is compared, so both runs write them anyway.
            const std::string writing = std::string(" --force ") + p.writing + " ";
            fs::remove(path("e.menc"));
            ASSERT_EQ(run(std::string(runArgs) + " " + p.reading + writing + "'" + sample(p.train) + "' '" +
                          sample(p.test) + "' -o tr.out -t te.test --save-encoding e.menc"),
                      0)
                << errors();
            ASSERT_EQ(run("apply" + writing + "e.menc '" + sample(p.test) + "' -o ap.test"), 0) << errors();
            EXPECT_EQ(read(path("ap.test")), read(path("te.test")));
        }
    }
}

}  // namespace
