// The batch tool's outputs on hostile targets (links, the standard output, read-only files, two outputs
// into one file) and its counts and ranges beyond any table: a correct result or a Polish message with
// exit status 1 or 2, nothing replaced unasked.
#include <sys/stat.h>

#include <filesystem>

#include "BatchFixtures.h"

namespace fs = std::filesystem;

namespace {

class Targets : public BatchTest {};

const char* const kTwoRows = "1 a\n2 b\n";

}  // namespace

// A link to a descriptor of the tool (here its standard output, captured in a file) is written through:
// the data reach the capture, the link stays.
TEST_F(Targets, OutputThroughALinkReachesWhatTheLinkNames) {
    write("in.data", kTwoRows);
    fs::create_symlink("/proc/self/fd/1", path("so"));
    ASSERT_EQ(run("convert in.data -o so > cap.txt"), 0) << errors();
    EXPECT_TRUE(fs::is_symlink(path("so")));
    EXPECT_EQ(read(path("cap.txt")), "1 a\r\n2 b\r\n");
    std::string out;
    ASSERT_EQ(run("convert in.data -o -", &out), 0) << errors();
    EXPECT_EQ(out, "1 a\r\n2 b\r\n");
    ASSERT_EQ(run("convert in.data -o /dev/stdout", &out), 0) << errors();
    EXPECT_EQ(out, "1 a\r\n2 b\r\n");
    // A C4.5 training file on the standard output has no folder for its ".names" file: it is told.
    ASSERT_EQ(run("convert --format c45 in.data -o -", &out), 0) << errors();
    EXPECT_EQ(out, "1,a\r\n2,b\r\n");
    EXPECT_EQ(errors(),
              "Ostrzeżenie: Plik .names nie został zapisany: wynik trafia do -, a nie do zwykłego "
              "pliku\n");
}

TEST_F(Targets, ReadOnlyTargetIsReplacedOnlyWithForce) {
    write("in.data", kTwoRows);
    write("out.data", "old");
    ASSERT_EQ(::chmod(path("out.data").c_str(), 0444), 0);
    EXPECT_EQ(run("convert in.data -o out.data"), 1);
    EXPECT_EQ(errors(),
              "Błąd: Plik out.data jest tylko do odczytu: zapis by go zastąpił (--force zapisuje "
              "mimo to)\n");
    EXPECT_EQ(read(path("out.data")), "old");
    ASSERT_EQ(run("convert --force in.data -o out.data"), 0) << errors();
    EXPECT_EQ(read(path("out.data")), "1 a\r\n2 b\r\n");
}

// -o X -t X is a usage error; an output that would land on the ".names" file of another is refused before
// anything is written.
TEST_F(Targets, TwoOutputsIntoOneFileAreRefused) {
    write("a.d", kTwoRows);
    write("b.d", kTwoRows);
    EXPECT_EQ(run("convert a.d b.d -o same.d -t same.d"), 2);
    EXPECT_NE(errors().find("-o i -t wskazują ten sam plik: same.d"), std::string::npos) << errors();
    EXPECT_EQ(run("convert --format c45 a.d b.d -o x.data -t x.names"), 1);
    EXPECT_EQ(errors(),
              "Błąd: Pliki wyjściowe x.names i x.names trafiłyby w to samo miejsce: żaden nie "
              "został zapisany\n");
    EXPECT_FALSE(fs::exists(path("x.data")) || fs::exists(path("x.names")) || fs::exists(path("same.d")));
}

// A range is clamped to the table's columns at once; counts past any sane header or iteration count are
// usage errors in Polish.
TEST_F(Targets, RangesAndCountsBeyondTheTable) {
    write("in.data", kTwoRows);
    ASSERT_EQ(run("convert --continuous 1-2000000000 in.data -o out.d --format knn"), 0) << errors();
    EXPECT_NE(read(path("out.d")).find("Continous={1 1}"), std::string::npos) << read(path("out.d"));
    EXPECT_EQ(run("convert --header-lines 2147483647 in.data -o out2.d"), 2);
    EXPECT_NE(errors().find("--header-lines: najwyżej 1000 linii nagłówka, podano 2147483647"),
              std::string::npos)
        << errors();
    EXPECT_EQ(run("pca --iterations 2000000000 in.data -o out3.d"), 2);
    EXPECT_NE(errors().find("--iterations: najwyżej 1000000 iteracji"), std::string::npos) << errors();
    EXPECT_FALSE(fs::exists(path("out2.d")) || fs::exists(path("out3.d")));
}
