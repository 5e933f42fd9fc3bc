// type1, type2, random and stats through morvel-batch, end to end.
#include <filesystem>

#include "BatchFixtures.h"

namespace fs = std::filesystem;

namespace {

class EngineCommands : public BatchTest {};

struct Case {
    const char* name;
    const char* args;
    const char* input;
    const char* expected;
};

// Lets googletest show a case by its name in test output instead of dumping its fields.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class EngineCommandCases : public EngineCommands, public ::testing::WithParamInterface<Case> {};

// Each case writes its input, converts it with --format c45, and compares the whole output bytes,
// so the expected texts end every line with CR LF.
TEST_P(EngineCommandCases, WritesTheTransformedFile) {
    const Case& c = GetParam();
    write("in.data", c.input);
    ASSERT_EQ(run(std::string(c.args) + " --format c45 in.data -o out.data"), 0) << read(path("stderr.txt"));
    EXPECT_EQ(read(path("out.data")), c.expected);
}

// The name generator gives each test the case's name as its suffix, so the names must be unique
// and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Commands, EngineCommandCases,
    ::testing::Values(Case{"FirstLetterStart", "type1 --mode 0 --start 1", "apple,k\nApple,j\n",
                           "1,1\r\n-31,2\r\n"},
                      Case{"Binary", "type1 --mode 3", "red,k\nblue,j\n", "1,0,1\r\n0,1,2\r\n"},
                      Case{"VectorsSecondWay", "type2 --way second", "x,p\ny,q\n", "1,0,1\r\n0,1,2\r\n"},
                      Case{"MatrixProcedure", "type2 --procedure 1", "x,p\nx,q\n", "0.5,1\r\n0.5,2\r\n"},
                      Case{"DirectProcedure", "type2 --procedure 2", "x,p\nx,q\n", "0.5,1\r\n0.5,2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The codes are drawn at random, so only their relations are checked: rows 1 and 3 (both "a")
// share a code, row 2 ("b") gets another, and the first row's class stays 1.
TEST_F(EngineCommands, DefaultModeIsRandomReplacement) {
    write("in.data", "a,k\nb,k\na,j\n");
    ASSERT_EQ(run("type1 --format c45 in.data -o out.data"), 0);
    std::istringstream lines(read(path("out.data")));
    std::string first, second, third;
    std::getline(lines, first), std::getline(lines, second), std::getline(lines, third);
    EXPECT_EQ(first.substr(0, first.find(',')), third.substr(0, third.find(',')));
    EXPECT_NE(first.substr(0, first.find(',')), second.substr(0, second.find(',')));
    // getline stops at '\n' and keeps the '\r' of the CR LF line end, hence ",1\r".
    EXPECT_EQ(first.substr(first.find(',')), ",1\r");
}

TEST_F(EngineCommands, PairWritesBothWithTrainingCodes) {
    write("tr.data", "a,p\nb,q\n");
    write("te.test", "b,q\nc,p\n");
    ASSERT_EQ(run("type1 --mode 1 --format c45 tr.data te.test -o a.data -t a.test"), 0);
    EXPECT_EQ(read(path("a.data")), "1,1\r\n2,2\r\n");
    // The test file reuses the training codes: "b" keeps code 2, while "c", absent from training,
    // is written as "Zle".
    EXPECT_EQ(read(path("a.test")), "2,2\r\nZle,1\r\n");
}

// run changes into the test folder first, so dumps written to the working folder land there.
TEST_F(EngineCommands, LogWritesTheDumpsInTheWorkingDirectory) {
    write("in.data", "x,p\ny,q\n");
    ASSERT_EQ(run("type2 --log in.data -o out.data"), 0);
    EXPECT_TRUE(fs::exists(path("macierz_wystepowania1.txt")));
    EXPECT_TRUE(fs::exists(path("macierz_wystepowania2.txt")));
    ASSERT_EQ(run("random --log --rows 3 -o r.data"), 0);
    EXPECT_TRUE(fs::exists(path("wylosowane_dane.txt")));
}

TEST_F(EngineCommands, RandomFollowsTheDialogRules) {
    // The expected bytes rest on the command's rules: with --rows 0 the file holds 10 rows,
    // checked at the end, and each of the 3 features is a single letter.
    ASSERT_EQ(run("random --rows 0 --features 3 --values 40 --fixed-count --format c45 -o r.data"), 0);
    std::istringstream lines(read(path("r.data")));
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        ++rows;
        // A line of 6 bytes is three letters, two commas and the '\r' that getline leaves in
        // place.
        ASSERT_EQ(line.size(), 6u) << line;  // three letters, two commas, the carriage return
        for (std::size_t i = 0; i < 5; i += 2) {
            EXPECT_GE(line[i], 'a');
            EXPECT_LE(line[i], 'z');
        }
    }
    EXPECT_EQ(rows, 10);
}

TEST_F(EngineCommands, StatsPrintsTheGridAndTheDistribution) {
    write("in.data", "1,x,a\n3,y,a\n?,x,b\n");
    std::string out;
    ASSERT_EQ(run("stats --column 2 in.data", &out), 0);
    EXPECT_EQ(out,
              "\tPrzypadki\tBrakujące cechy\tŚrednia\tWariancja\tC1\tC2\n"
              "Klasa 1\t2\tNie ma\t?\t?\t2\t2\n"
              "Klasa 2\t1\t1\t?\t?\t1\t1\n"
              "\nRozkład cechy 2 w poszczególnych klasach\n"
              "Klasa 1\tAtrybut1=1\tAtrybut2=1\n"
              "Klasa 2\tAtrybut1=1\n");
    // stats prints only to standard output and creates no file.
    EXPECT_FALSE(fs::exists(path("out.data")));
}

// With the class in column 1, the features are columns 2 and 3, labelled C2 and C3.
TEST_F(EngineCommands, StatsShowsEveryFeatureWhenTheClassIsFirst) {
    write("in.data", "a,1,x\nb,2,x\na,4,y\n");
    std::string out;
    // Without --column the first feature is shown, as the window opens.
    ASSERT_EQ(run("stats --class-column 1 in.data", &out), 0);
    EXPECT_EQ(out,
              "\tPrzypadki\tBrakujące cechy\tŚrednia\tWariancja\tC2\tC3\n"
              "Klasa 1\t2\tNie ma\t2.5000\t4.5000\t2\t2\n"
              "Klasa 2\t1\tNie ma\t2.0000\t?\t1\t1\n"
              "\nRozkład cechy 2 w poszczególnych klasach\n"
              "Klasa 1\tAtrybut1=1\tAtrybut2=1\n"
              "Klasa 2\tAtrybut1=1\n");
    // --column 1 names the class column itself here, so the command refuses it with the usage
    // status 2.
    EXPECT_EQ(run("stats --class-column 1 --column 1 in.data"), 2);
}

struct Failure {
    const char* name;
    const char* args;
    int status;
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class EngineCommandFailures : public EngineCommands, public ::testing::WithParamInterface<Failure> {};

// Whatever the status, a failing command must create neither output file.
TEST_P(EngineCommandFailures, ExitWithTheStatusAndWriteNothing) {
    write("in.data", "x,p\ny,q\n");
    EXPECT_EQ(run(GetParam().args), GetParam().status);
    EXPECT_FALSE(fs::exists(path("out.data")));
    EXPECT_FALSE(fs::exists(path("out.test")));
}

// Status 2 marks bad arguments or options caught before reading, while 1 marks a failure on a
// named input file, here a missing test file.
INSTANTIATE_TEST_SUITE_P(
    Errors, EngineCommandFailures,
    ::testing::Values(Failure{"BadWay", "type2 --way third in.data -o out.data", 2},
                      Failure{"ModeNotANumber", "type1 --mode x in.data -o out.data", 2},
                      Failure{"StatsColumnOutOfRange", "stats --column 2 in.data", 2},
                      Failure{"PairWithoutTestOutput", "type1 in.data in.data -o out.data", 2},
                      Failure{"MissingTestFile", "type1 in.data none.test -o out.data -t out.test", 1},
                      Failure{"RandomReadsNothing", "random in.data -o out.data", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
