// Every command of the batch tool gives the same bytes whatever the number of threads it shares its work
// among: each command runs with --threads 1 and with several threads over the sample files and over
// generated files large enough to be read, transformed and written in many pieces (several blocks of
// rows, several pieces of lines, wide rows), and the exit status, the standard output, the messages and
// every file written are compared. Run under the thread sanitizer by ./test (build/tsan), whose batch tool
// is built with it too: a data race ends the run with a report, which the comparison shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../ScratchDir.h"

namespace {

// A symbolic file: feature c of rows x cols draws from 3 + 2c values (some cells missing), the class
// from three; comma-separated, class last.
void writeSymbolic(const std::string& path, int rows, int cols, unsigned seed) {
    std::mt19937 draw(seed);
    std::ofstream out(path, std::ios::binary);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            const unsigned v = draw() % unsigned(3 + 2 * c);
            if (v == 0 && c % 3 == 1)
                out << "?";
            else
                out << "c" << c << "_" << v;
            out << ",";
        }
        out << "k" << draw() % 3 << "\n";
    }
}

// Real values with five significant digits in the forms a writer of numbers uses (plain, negative,
// small, with an exponent, a trailing zero now and then), an integer class last.
void writeReal(const std::string& path, int rows, int cols, unsigned seed) {
    std::mt19937 draw(seed);
    std::normal_distribution<double> normal(0.0, 3.0);
    std::ofstream out(path, std::ios::binary);
    char text[64];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            double v = normal(draw);
            if (c == 1) v *= 1e-6;
            if (c == 2) v *= 1e7;
            std::snprintf(text, sizeof text, draw() % 50 == 0 ? "%.4f" : "%.5g", v);
            out << text << ",";
        }
        out << 1 + draw() % 3 << "\n";
    }
}

// A file of few rows and many columns.
void writeWide(const std::string& path, int rows, int cols) {
    std::ofstream out(path, std::ios::binary);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) out << (c + 1 == cols ? "" : ",") << "w" << (r * 7 + c * 3) % 11;
        out << "\r\n";
    }
}

// The input files of the runs: every sample, and the generated ones.
struct Inputs {
    ScratchDir dir;
    std::vector<std::vector<std::string>> single;  // one file each
    std::vector<std::vector<std::string>> pairs;   // training and test
    std::string real;                              // the real-valued file
    std::string vectors;                           // vectors for its linear combination
    std::string clip;                              // a clipboard text to paste

    Inputs() {
        const std::string data = MORVEL_DATA_DIR;
        for (const char* name : {"iris", "weather_nominal", "breast-cancer", "contact-lenses"}) {
            single.push_back({data + "/" + name + ".data"});
            pairs.push_back({data + "/" + name + ".d", data + "/" + name + ".t"});
        }
        writeSymbolic(dir.path("symbolic.data"), 20000, 8, 1);
        writeSymbolic(dir.path("symbolic.test"), 7000, 8, 2);
        writeReal(dir.path("real.data"), 20000, 7, 3);
        writeReal(dir.path("real.test"), 3000, 7, 4);
        writeWide(dir.path("wide.data"), 400, 500);
        real = dir.path("real.data");
        single.push_back({dir.path("symbolic.data")});
        single.push_back({real});
        single.push_back({dir.path("wide.data")});
        // The same rows as CSV files, read by the CSV reader.
        for (const char* name : {"symbolic", "real"}) {
            std::ifstream in(dir.path(std::string(name) + ".data"), std::ios::binary);
            std::ofstream(dir.path(std::string(name) + ".csv"), std::ios::binary) << in.rdbuf();
            single.push_back({dir.path(std::string(name) + ".csv")});
        }
        pairs.push_back({dir.path("symbolic.data"), dir.path("symbolic.test")});
        pairs.push_back({real, dir.path("real.test")});
        vectors = dir.path("vectors.txt");
        std::ofstream(vectors, std::ios::binary) << "0.5 1 -2 0.25 3 1\n1 0 0 -1 0.125 2\n";
        clip = dir.path("clip.txt");
        std::ofstream(clip, std::ios::binary) << "a\tb\tc\r\n1\t2\t3\r\nx\ty\tz\r\n";
    }
    // The arguments with @VECTORS and @CLIP replaced by those files.
    std::string resolved(std::string args) const {
        for (const auto& [name, file] : {std::pair{std::string("@VECTORS"), vectors}, {"@CLIP", clip}})
            if (const std::size_t at = args.find(name); at != std::string::npos)
                args.replace(at, name.size(), "'" + file + "'");
        return args;
    }
};

const Inputs& inputs() {
    static const Inputs files;
    return files;
}

// What one run gives: exit status, standard output, messages, and the files written.
struct Outcome {
    int status = -1;
    std::string out, err;
    std::vector<std::string> files;
};

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Outcome runBatch(const ScratchDir& dir, const std::string& args, int threads, bool writes, bool pair) {
    const std::string tag = std::to_string(threads);
    std::string command =
        "cd '" + dir.folder().string() + "' && '" MORVEL_BATCH "' " + args + " --threads " + tag;
    const std::string out = "out" + tag + ".data", test = "out" + tag + ".test";
    if (writes) command += " -o " + out + (pair ? " -t " + test : "");
    command += " 2>err" + tag + ".txt";
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) o.out.append(buf, n);
    const int status = pclose(pipe);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = readAll(dir.path("err" + tag + ".txt"));
    for (const std::string& name : {out, test, "out" + tag + ".names"}) {
        o.files.push_back(readAll(dir.path(name)));
        std::remove(dir.path(name).c_str());
    }
    return o;
}

struct Command {
    const char* name;  // for the test's name
    std::string args;
    bool writes = true;
    bool pairs = true;      // also on training/test pairs
    bool clocked = false;   // draws random numbers seeded from the clock in seconds
    bool realOnly = false;  // only on the real-valued file
    // The generated files it is not run on ("real": one indicator column per value would make a file of
    // gigabytes; "wide": the eigenvalues of 500 columns take minutes).
    std::string skip = "";
};

void PrintTo(const Command& cmd, std::ostream* out) {
    *out << cmd.args;
}

class ThreadCount : public ::testing::TestWithParam<Command> {};

// Two outputs that are the same but for the random values: the same lines and fields, and where they
// differ, field k of a line holding a in one file always holds the same b in the other, and b only there.
void expectSameButForTheDraws(const std::string& one, const std::string& four) {
    auto fields = [](const std::string& text) {
        std::vector<std::vector<std::string>> lines(1);
        std::string field;
        for (char c : text) {
            if (c == '\n' || c == ',' || c == ' ') {
                lines.back().push_back(field), field.clear();
                if (c == '\n') lines.emplace_back();
            } else {
                field += c;
            }
        }
        lines.back().push_back(field);
        return lines;
    };
    const auto a = fields(one), b = fields(four);
    ASSERT_EQ(a.size(), b.size());
    std::map<std::pair<std::size_t, std::string>, std::string> forth, back;
    for (std::size_t l = 0; l < a.size(); ++l) {
        ASSERT_EQ(a[l].size(), b[l].size()) << l;
        for (std::size_t k = 0; k < a[l].size(); ++k) {
            const auto [to, newForth] = forth.try_emplace({k, a[l][k]}, b[l][k]);
            const auto [from, newBack] = back.try_emplace({k, b[l][k]}, a[l][k]);
            ASSERT_EQ(to->second, b[l][k]) << l << " " << k;
            ASSERT_EQ(from->second, a[l][k]) << l << " " << k;
        }
    }
}

// The command with 1 thread and with 4 threads on the files given gives the same outcome. A command seeded
// from the clock is compared byte for byte when both runs fell in the same second (a slow build, such as
// the thread sanitizer's, seldom manages), else but for the random values it drew.
void expectSameOutcome(const Command& cmd, const std::vector<std::string>& files) {
    ScratchDir dir;
    std::string args = inputs().resolved(cmd.args);
    for (const std::string& f : files) args += " '" + f + "'";
    const bool pair = files.size() == 2;
    SCOPED_TRACE(args);
    const std::time_t before = std::time(nullptr);
    const Outcome one = runBatch(dir, args, 1, cmd.writes, pair);
    const Outcome four = runBatch(dir, args, 4, cmd.writes, pair);
    const bool sameDraws = !cmd.clocked || std::time(nullptr) == before;
    EXPECT_EQ(one.status, four.status) << four.err;
    EXPECT_EQ(one.err, four.err);
    EXPECT_EQ(one.out, four.out);
    for (std::size_t k = 0; k < one.files.size(); ++k) {
        if (sameDraws)
            EXPECT_TRUE(one.files[k] == four.files[k]) << k;
        else
            expectSameButForTheDraws(one.files[k], four.files[k]);
    }
    if (cmd.clocked && one.status == 0) {
        EXPECT_FALSE(one.files[0].empty());  // the output was written
    }
}

TEST_P(ThreadCount, GivesTheSameBytesAsOneThread) {
    const Command& cmd = GetParam();
    const Inputs& in = inputs();
    if (cmd.realOnly) return expectSameOutcome(cmd, {in.real});
    auto skipped = [&](const std::vector<std::string>& files) {
        for (const char* kind : {"real", "wide"})
            if (cmd.skip.find(kind) != std::string::npos &&
                files[0].find(std::string("/") + kind + ".") != std::string::npos)
                return true;
        return false;
    };
    for (const auto& files : in.single)
        if (!skipped(files)) expectSameOutcome(cmd, files);
    if (cmd.pairs)
        for (const auto& files : in.pairs)
            if (!skipped(files)) expectSameOutcome(cmd, files);
}

const Command kCommands[] = {
    {"info", "info", false},
    {"convert", "convert"},
    {"convertC45", "convert --format c45"},
    {"convertKnn", "convert --format knn --labels after"},
    {"type1FirstLetter", "type1 --mode 0 --start 3"},
    {"type1ColumnNumbers", "type1 --mode 1"},
    {"type1GlobalNumbers", "type1 --mode 2"},
    {"type1Binary", "type1 --mode 3", true, true, false, false, "real"},
    // Its draws on a grid finer than the five digits written when a file has many values: compared where
    // the values stay few.
    {"type1Random", "type1 --mode 4", true, true, true, false, "real"},
    {"type2Vectors", "type2 --procedure 0"},
    {"type2VectorsSecondWay", "type2 --procedure 0 --way second"},
    {"type2Matrix", "type2 --procedure 1"},
    {"type2Direct", "type2 --procedure 2 --way second"},
    {"pcaLongDouble", "pca --components 3", true, true, false, false, "wide"},
    {"pcaDouble", "pca --components 2 --precision 2", true, true, false, false, "wide"},
    {"pcaFloatWielandt", "pca --components 2 --precision 1 --method wielandt", true, true, false, false,
     "wide"},
    {"combine", "combine --vectors @VECTORS", true, false, false, true},
    {"standardizeMax", "standardize"},
    {"standardizeRadius", "standardize --method radius --k 2"},
    {"replace", "replace --what 1 --with X"},
    {"deleteColumns", "delete --columns 2-3"},
    {"deleteRows", "delete --rows 5-90"},
    {"pasteRows", "paste --from @CLIP --as rows --at 2"},
    {"pasteColumns", "paste --from @CLIP --as columns --at 3"},
    {"copyColumns", "copy --columns 1-2", false, false},
    {"copyRows", "copy --rows 3-40", false, false},
    {"stats", "stats --column 2", false},
};

INSTANTIATE_TEST_SUITE_P(EveryCommand, ThreadCount, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) { return info.param.name; });

// The generator reads no input, so it runs once with each thread count; what it draws is seeded from the
// clock, so the two are compared only when they fell in the same second.
TEST(ThreadCountGenerator, RandomDataGivesTheSameBytes) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        ScratchDir dir;
        const std::time_t before = std::time(nullptr);
        const Outcome one = runBatch(dir, "random --rows 3000 --features 12 --values 9", 1, true, false);
        const Outcome four = runBatch(dir, "random --rows 3000 --features 12 --values 9", 4, true, false);
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(four.status, 0) << four.err;
        if (std::time(nullptr) != before) continue;
        EXPECT_TRUE(one.files[0] == four.files[0]);
        return;
    }
}

}  // namespace
