// info and convert through morvel-batch: every sample file converted to every layout and back, the
// messages and exit codes, and the info output.
#include <algorithm>
#include <filesystem>

#include "BatchFixtures.h"

#include "dataset/mApp.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Adds helpers that list the test folder and read a file's cells, so outputs can be compared by
// content rather than by bytes.
class FileCommands : public BatchTest {
  protected:
    // stderr.txt is left out because run writes it on every call, so the list holds only what the
    // commands wrote.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename() != "stderr.txt") out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Loads the file through mApp as the program reads it, so files in different layouts compare
    // equal when their cells match.
    static Rows cells(const std::string& file) {
        mApp doc(file);
        doc.load(file);
        const mDane& t = *doc.getTable();
        Rows out(std::size_t(t.rows()));
        for (int r = 0; r < t.rows(); ++r)
            for (int c = 0; c < t.cols(); ++c) out[std::size_t(r)].push_back(t.cellText(r, c));
        return out;
    }
};

}  // namespace

TEST_F(FileCommands, ConvertsEverySampleToEveryLayoutAndBack) {
    const char* const samples[] = {"iris.d",
                                   "iris.t",
                                   "iris.data",
                                   "weather_nominal.d",
                                   "weather_nominal.t",
                                   "weather_nominal.data",
                                   "breast-cancer.d",
                                   "breast-cancer.t",
                                   "breast-cancer.data",
                                   "contact-lenses.d",
                                   "contact-lenses.t",
                                   "contact-lenses.data"};
    // The layouts cover the three fixed formats and two custom ones. The last uses the shell's
    // printf to pass a real TAB, since run hands the arguments to a shell.
    const char* const layouts[] = {
        "--format knn",
        "--format fsm",
        "--format c45",
        "--format c45 --header on --unix on",
        "--separator ';' --start '<' --stop '>' --header on --comment '#' --labels after",
        "--separator \"$(printf '\\t')\" --start '' --stop '' --header off --labels before",
    };
    // Every layout's output is converted back to c45 and must hold the original cells, a round
    // trip of 12 samples times 6 layouts.
    for (const char* name : samples) {
        const Rows original = cells(sample(name));
        for (const char* layout : layouts) {
            ASSERT_EQ(run("convert " + std::string(layout) + " '" + sample(name) + "' -o out.data"), 0)
                << name << " " << layout << ": " << errors();
            ASSERT_EQ(run("convert --format c45 out.data -o back.data"), 0) << errors();
            EXPECT_EQ(cells(path("back.data")), original) << name << " " << layout;
        }
    }
}

TEST_F(FileCommands, ConvertsAPairIntoTrainingAndTestFiles) {
    ASSERT_EQ(
        run("convert --format c45 '" + sample("iris.d") + "' '" + sample("iris.t") + "' -o a.data -t a.test"),
        0)
        << errors();
    // A c45 pair writes exactly three files: the training file, its .names file and the test file.
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.data", "a.names", "a.test"}));
    const std::string names = read(path("a.names"));
    // The .names file begins with the class list, which is read up to '\r' because lines end with
    // CR LF.
    EXPECT_EQ(names.substr(0, names.find('\r')), "Iris-setosa, Iris-versicolor, Iris-virginica.");
    EXPECT_EQ(cells(path("a.test")), cells(sample("iris.t")));
}

TEST_F(FileCommands, FailuresExitWithOneAndLeaveNoOutput) {
    // keep.d holds "old" so the test can check that a failing convert never touches an existing
    // output. empty.d is a zero-length input.
    std::ofstream(path("keep.d")) << "old";
    std::ofstream(path("empty.d")).flush();
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"convert none.d -o keep.d",
         "Błąd: Plik o nazwie none.d nie istnieje lub\n nie udało się otworzyć strumienia"},
        {"convert empty.d -o keep.d", "Błąd: empty.d Ten plik ma zerową długość"},
        {"convert '" + sample("iris.d") + "' -o no/such/dir/x.d",
         "Błąd: Nie udało się utworzyć strumienia do zapisu pliku no/such/dir/x.d: folder nie istnieje\n"},
        {"convert '" + sample("iris.d") + "' -o /dev/full",
         "Błąd: Nie udało się zapisać pliku /dev/full: brak miejsca na dysku\n"},
    };
    for (const Case& c : cases) {
        // The full-disk case runs only where /dev/full exists as a character device.
        if (c.args.find("/dev/full") != std::string::npos && !fs::is_character_file("/dev/full")) continue;
        EXPECT_EQ(run(c.args), 1) << c.args;
        // Only the start of the standard error, as long as the expected message, is compared.
        EXPECT_EQ(errors().substr(0, c.message.size()), c.message) << c.args;
        EXPECT_EQ(read(path("keep.d")), "old");
        // After each failure the folder must still hold just the two files made above.
        EXPECT_EQ(entries(), (std::vector<std::string>{"empty.d", "keep.d"}));
    }
}

TEST_F(FileCommands, UsageErrorsExitWithTwo) {
    EXPECT_EQ(run("convert"), 2);
    EXPECT_EQ(run("convert '" + sample("iris.d") + "'"), 2);  // no -o
    EXPECT_EQ(run("convert --format xml '" + sample("iris.d") + "' -o x.d"), 2);
    // --threads must be a positive number: 0, a negative value, a word and an empty text all give
    // status 2.
    for (const char* threads : {"0", "-2", "two", ""})
        EXPECT_EQ(run("convert --threads " + std::string(threads) + " '" + sample("iris.d") + "' -o x.d"), 2)
            << threads;
    // Usage errors are caught before anything is written.
    EXPECT_TRUE(entries().empty());
}

TEST_F(FileCommands, InfoPrintsTheTableFacts) {
    std::string out;
    ASSERT_EQ(run("info '" + sample("iris.d") + "' '" + sample("iris.data") + "'", &out), 0) << errors();
    // info prints one block of facts per file, with an empty line between them. The .d sample
    // reports its marks and header lines, and the .data sample reports a comma separator.
    EXPECT_EQ(
        out,
        "rows: 100\ncolumns: 5\nclass column: 5\nmissing mark: '?'\ncontinuous: 1 1 1 1 1\nformat type: 0\n"
        "write header: 1\nlabel position: 0\nlabel prefix: 'Etykieta_'\ncomment: '//'\nstart mark: '*'\n"
        "stop mark: '$'\nseparator: ' '\nend mark: '%*'\nheader lines: 3\nend line: 1\nunix: 0\n"
        "encoding: cp1250\nnames: none\n"
        "\n"
        "rows: 150\ncolumns: 5\nclass column: 5\nmissing mark: '?'\ncontinuous: none\nformat type: 0\n"
        "write header: 0\nlabel position: 0\nlabel prefix: 'Etykieta_'\ncomment: '//'\nstart mark: ''\n"
        "stop mark: ''\nseparator: ','\nend mark: ''\nheader lines: 0\nend line: 1\nunix: 0\n"
        "encoding: cp1250\nnames: none\n");
    // info only prints and writes no file.
    EXPECT_TRUE(entries().empty());
}

// A class column beyond the table is its last column; 0 keeps the class column as read.
TEST_F(FileCommands, ClassColumnIsClampedToTheLastColumn) {
    // Each option is paired with the line it must produce: 99 is clamped to the last column (5), 5
    // is kept, 0 keeps the class column as read, and 1 selects the first column.
    for (const auto& [option, shown] : {std::pair{"--class-column 99", "class column: 5\n"},
                                        std::pair{"--class-column 5", "class column: 5\n"},
                                        std::pair{"--class-column 0", "class column: 5\n"},
                                        std::pair{"--class-column 1", "class column: 1\n"}}) {
        std::string out;
        ASSERT_EQ(run("info " + std::string(option) + " '" + sample("weather_nominal.t") + "'", &out), 0);
        EXPECT_NE(out.find(shown), std::string::npos) << option << "\n" << out;
    }
}

TEST_F(FileCommands, InfoShowsTheReadingOptions) {
    std::string out;
    ASSERT_EQ(
        run("info --class-column 2 --missing '-' --continuous 1-2 '" + sample("weather_nominal.t") + "'",
            &out),
        0);
    // The reading options are applied before info prints: --continuous 1-2 marks the first two of
    // the five columns continuous.
    EXPECT_NE(out.find("class column: 2\nmissing mark: '-'\ncontinuous: 1 1 0 0 0\n"), std::string::npos)
        << out;
}
