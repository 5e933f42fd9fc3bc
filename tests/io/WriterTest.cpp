// The writer: exact bytes of every layout, the ".names" file, atomic saving and the messages.
#include <sys/stat.h>

#include "IoFixtures.h"
#include "core/Messages.h"
#include "io/DatasetWriter.h"

namespace fs = std::filesystem;

namespace {

// A 2 × 3 table with the class in the last column; the exact bytes expected below are built from
// these six values.
const Rows kSmall = {{"1", "2", "3"}, {"4", "5", "6"}};

// A table set up in a named preset, as a training file unless isTest is given.
std::unique_ptr<mDane> small(FormatType preset = FormatType::Knn, bool isTest = false) {
    auto t = makeTable(kSmall);
    const NamedFormat& f = namedFormat(preset);
    t->format = f.format();
    t->option = f.apply(t->option, isTest);
    return t;
}

// setup changes the small Knn table before it is saved; expected is the whole file exactly.
struct WriteCase {
    const char* name;
    std::function<void(mDane&)> setup;
    std::string expected;
};

// Lets gtest name each parameter by its case name in the output.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class Writer : public FileTest {};

class WriterBytes : public FileTest, public ::testing::WithParamInterface<WriteCase> {};

}  // namespace

// The ".test" name keeps the C4.5 writer from asking for value counts or writing a ".names" file.
TEST_P(WriterBytes, WritesTheLayoutExactly) {
    auto t = small();
    GetParam().setup(*t);
    saveAsIs(*t, path("out.test"));  // a test file: C4.5 needs no ".names" file
    EXPECT_EQ(readBytes(path("out.test")), GetParam().expected);
}

// Saving one row per block must not change any separator, label, mark or end mark at a block
// boundary.
TEST_P(WriterBytes, WrittenARowAtATimeGivesTheSameBytes) {
    auto t = small();
    GetParam().setup(*t);
    saveInBlocks(*t, path("out.test"), 1, nullptr, true);
    EXPECT_EQ(readBytes(path("out.test")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WriterBytes,
    ::testing::Values(
        WriteCase{"Knn", [](mDane&) {},
                  "//KNN klasa='-1' row='2' col='3' \r\n//\r\n//\r\n*1 2 3$\r\n*4 5 6$\r\n%*\r\n"},
        WriteCase{"FsmTraining",
                  [](mDane& t) {
                      // The Fsm training preset turns the header off and puts labels after each
                      // vector, "Etykieta_" followed by the row index from 0.
                      t.format = namedFormat(FormatType::Fsm).format();
                      t.option = namedFormat(FormatType::Fsm).apply(t.option, false);
                  },
                  "1 2 3 Etykieta_0\r\n4 5 6 Etykieta_1\r\n"},
        WriteCase{"FsmTest",
                  [](mDane& t) {
                      t.format = namedFormat(FormatType::Fsm).format();
                      t.option = namedFormat(FormatType::Fsm).apply(t.option, true);
                  },
                  "1 2 3\r\n4 5 6\r\n"},
        WriteCase{"FsmWithHeader",
                  [](mDane& t) {
                      t.format = namedFormat(FormatType::Fsm).format();
                      t.option = namedFormat(FormatType::Fsm).apply(t.option, true);
                      // Turning the header on afterwards gives Fsm its "#FSM" info line with no
                      // extra comment lines.
                      t.option.writeHeader = 1;
                  },
                  "#FSM klasa='-1' row='2' col='3' \r\n1 2 3\r\n4 5 6\r\n"},
        WriteCase{"C45WithHeaderHasNoTypeWord",
                  [](mDane& t) {
                      t.format = namedFormat(FormatType::C45).format();
                      t.option = namedFormat(FormatType::C45).apply(t.option, true);
                      t.option.writeHeader = 1;
                  },
                  "#klasa='-1' row='2' col='3' \r\n1,2,3\r\n4,5,6\r\n"},
        WriteCase{"UserDefinedWithoutMarks",
                  [](mDane& t) {
                      t.option.formatType = FormatType::User;
                      // The info line names the separator; start and stop are not listed because
                      // both are empty. One header line means the info line alone, and unix 0
                      // gives CRLF.
                      t.format = mFormat("//", "", "", ";", "%*", 1, 1, 0);
                  },
                  "//INF space=';' klasa='-1' row='2' col='3' \r\n1;2;3\r\n4;5;6\r\n%*\r\n"},
        WriteCase{
            "UserDefinedWithMarks",
            [](mDane& t) {
                t.option.formatType = FormatType::User;
                // Two header lines add one bare "#" line after the info line; unix 1 gives LF line
                // ends.
                t.format = mFormat("#", "<", ">", "\t", "", 2, 1, 1);
            },
            "#INF space='\t' start='<' stop='>' klasa='-1' row='2' col='3' \n#\n<1\t2\t3>\n<4\t5\t6>\n"},
        WriteCase{
            "UserDefinedStopOnly",
            [](mDane& t) {
                t.option.formatType = FormatType::User;
                // Only the start mark is cleared, so the info line lists stop='$' and the Knn
                // comment lines and "%*" stay.
                t.format.vecStart = "";
            },
            "//INF space=' ' stop='$' klasa='-1' row='2' col='3' \r\n//\r\n//\r\n1 2 3$\r\n4 5 6$\r\n%*\r\n"},
        WriteCase{"ClassColumnNotLast", [](mDane& t) { t.option.classCol = 0; },
                  "//KNN klasa='0' row='2' col='3' \r\n//\r\n//\r\n*1 2 3$\r\n*4 5 6$\r\n%*\r\n"},
        WriteCase{"HeaderOffDropsInfoLinesAndEndMark", [](mDane& t) { t.option.writeHeader = 0; },
                  "*1 2 3$\r\n*4 5 6$\r\n"},
        WriteCase{"LabelsBefore",
                  [](mDane& t) {
                      // The label text begins with the separator, so a label placed before a
                      // vector starts the line with a space: " L0 " then "*1 2 3$".
                      t.option.labelPos = LabelPosition::Before;
                      t.option.writeHeader = 0;
                      t.option.labelPrefix = "L";
                  },
                  " L0 *1 2 3$\r\n L1 *4 5 6$\r\n"},
        WriteCase{"LabelsAfter",
                  [](mDane& t) {
                      t.option.labelPos = LabelPosition::After;
                      t.option.writeHeader = 0;
                  },
                  "*1 2 3$ Etykieta_0\r\n*4 5 6$ Etykieta_1\r\n"},
        WriteCase{"NoLineEndDos",
                  [](mDane& t) {
                      t.option.writeHeader = 0;
                      // With no line end on DOS each vector ends in "\r " rather than "\r\n".
                      t.format.endLine = 0;
                  },
                  "*1 2 3$\r *4 5 6$\r "},
        WriteCase{"NoLineEndUnixPutsAllOnOneLine",
                  [](mDane& t) {
                      // With no line end on unix everything, the info line, one "//" line and "%*"
                      // included, joins into one line with spaces.
                      t.format.endLine = 0;
                      t.format.unixFormat = 1;
                      t.format.headerLines = 2;
                  },
                  "//KNN klasa='-1' row='2' col='3' //*1 2 3$ *4 5 6$ %*"},
        WriteCase{"EmptySeparatorWritesCellsBackToBack",
                  [](mDane& t) {
                      t.format.separator = "";
                      t.option.writeHeader = 0;
                  },
                  "*123$\r\n*456$\r\n"},
        WriteCase{"UnassignedCellWritesNothing",
                  [](mDane& t) {
                      // An unassigned cell is written as empty text, which leaves two separators
                      // side by side.
                      t.column(1).unset(0);
                      t.option.writeHeader = 0;
                  },
                  "*1  3$\r\n*4 5 6$\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Flags {1,0,0} come out as {1,0,1}: the last entry, the class column (klasa='-1'), is written as
// 1 whatever its flag.
TEST_F(Writer, InfoLineListsContinuousFlagsWithTheSeparatorAndTheClassColumnMarked) {
    auto t = small();
    t->format.separator = ",";
    const Flags flags = {1, 0, 0};
    saveAsIs(*t, path("flags.d"), &flags);
    const std::string bytes = readBytes(path("flags.d"));
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1),
              "//KNN klasa='-1' row='2' col='3'  Continous={1,0,1}\r\n");
}

// A C4.5 training file is written without a header, and its ".names" file lists the class values 3
// and 6 from the last column, with CRLF lines as in the data.
TEST_F(Writer, C45WritesNamesFileWithClassesAndAttributes) {
    auto t = small(FormatType::C45);
    const std::vector<int> counts = {0, 0, 2};
    save(*t, path("iris.data"), nullptr, &counts);
    EXPECT_EQ(readBytes(path("iris.data")), "1,2,3\r\n4,5,6\r\n");
    EXPECT_EQ(readBytes(path("iris.names")), "3, 6.\r\n\r\ncecha1: continuous.\r\ncecha2: continuous.\r\n");
}

// The class column is column 1, so the class line is "x." and that column has no attribute line;
// the others keep their 1-based numbers. Column 3 is flagged 0 with count 1 and is declared
// continuous; column 4 has count 4 and is declared discrete4.
TEST_F(Writer, NamesFileDeclaresSymbolicColumnsWithTheirCounts) {
    auto t = makeTable({{"a", "x", "k", "1"}});
    t->format = namedFormat(FormatType::C45).format();
    t->option = namedFormat(FormatType::C45).apply(t->option, false);
    t->format.unixFormat = 1;
    t->option.classCol = 1;
    const Flags flags = {1, 0, 0, 0};
    const std::vector<int> counts = {0, 3, 1, 4};
    save(*t, path("set.data"), &flags, &counts);
    EXPECT_EQ(readBytes(path("set.names")),
              "x.\n\ncecha1: continuous.\ncecha3: continuous.\ncecha4: discrete4.\n");
}

// With every class cell unassigned there are no classes, so the class line is only ".".
TEST_F(Writer, NamesFileWithoutClassesHasOnlyThePoint) {
    auto t = small(FormatType::C45);
    t->column(2).unset(0);
    t->column(2).unset(1);
    const std::vector<int> counts = {0, 0, 0};
    saveAsIs(*t, path("z.data"), nullptr, &counts);
    EXPECT_EQ(readBytes(path("z.names")).substr(0, 5), ".\r\n\r\n");
}

// Only the last path part decides. ".data" and ".d" are replaced, a name without an extension gets
// ".names" appended, and ".test", ".tes" or a ".tes" part give "", meaning no ".names" file is
// written.
TEST(NamesFileName, LooksAtTheFileNamePartOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"iris.data", "iris.names"},
        {"/home/u/my.data/iris", "/home/u/my.data/iris.names"},
        {"/x/.tests/iris.data", "/x/.tests/iris.names"},
        {"/x/a.b/iris.d", "/x/a.b/iris.names"},
        {".hidden", ".hidden.names"},
        {"iris.test", ""},
        {"iris.tes", ""},
        {"/x/y/set.tes.data", ""},
    };
    for (const auto& [file, names] : cases) EXPECT_EQ(DatasetWriter::namesFileName(file), names) << file;
}

// Dots in the folder names must not be taken for extensions; the check lists only the two folders
// at the top level.
TEST_F(Writer, C45NamesFileBesideAFileInFoldersWithPoints) {
    for (const char* folder : {"my.data", ".tests"}) {
        fs::create_directory(dir() / folder);
        auto t = small(FormatType::C45);
        const std::vector<int> counts = {0, 0, 2};
        save(*t, path(std::string(folder) + "/iris"), nullptr, &counts);
        EXPECT_TRUE(fs::exists(dir() / folder / "iris.names")) << folder;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{".tests", "my.data"}));
}

TEST_F(Writer, C45TestFileNeedsNoCountsAndGetsNoNamesFile) {
    auto t = small(FormatType::C45, true);
    save(*t, path("iris.test"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"iris.test"}));
}

// A C4.5 training save without value counts fails with kNoNamesInfo before the old file is touched
// and leaves no temporary file.
TEST_F(Writer, FailedSaveLeavesTheOldFileAndNoStrayFiles) {
    writeBytes(path("iris.data"), "old");
    auto t = small(FormatType::C45);
    EXPECT_EQ(message([&] { save(*t, path("iris.data")); }), txt::kNoNamesInfo);
    EXPECT_EQ(readBytes(path("iris.data")), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"iris.data"}));
}

TEST_F(Writer, SaveOverADirectoryFailsAndCleansUp) {
    fs::create_directory(dir() / "taken.d");
    auto t = small();
    EXPECT_EQ(message([&] { save(*t, path("taken.d")); }),
              txt::kWriteFailed + " " + path("taken.d") + ": " + txt::kCauseFolderInTheWay);
    EXPECT_EQ(entries(), (std::vector<std::string>{"taken.d"}));
}

TEST_F(Writer, SaveIntoAMissingFolderFails) {
    auto t = small();
    EXPECT_EQ(message([&] { save(*t, path("no/such/x.d")); }),
              txt::kCannotWrite + " " + path("no/such/x.d") + ": " + txt::kCauseNoFolder);
    EXPECT_TRUE(entries().empty());
}

// The data file of a C4.5 training file cannot be written: its ".names" file stays as it was too.
TEST_F(Writer, NamesFileIsReplacedOnlyWithItsDataFile) {
    // A directory stands where the data file goes, so writing the data fails and the old ".names"
    // file must keep "old".
    writeBytes(path("iris.names"), "old");
    fs::create_directory(dir() / "iris.data");
    auto t = small(FormatType::C45);
    const std::vector<int> counts = {0, 0, 2};
    EXPECT_NE(message([&] { save(*t, path("iris.data"), nullptr, &counts); }), "(no message)");
    EXPECT_EQ(readBytes(path("iris.names")), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"iris.data", "iris.names"}));
}

TEST_F(Writer, SaveReplacesTheOldFileAndKeepsItsPermissions) {
    // The old contents are longer than the new file, so a prefix check plus the one directory
    // entry confirm the file was replaced whole; the 0640 mode must survive.
    writeBytes(path("x.d"), "old contents that are longer than the new file ...............................");
    fs::permissions(path("x.d"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto t = small();
    save(*t, path("x.d"));
    EXPECT_EQ(readBytes(path("x.d")).substr(0, 5), "//KNN");
    EXPECT_EQ(fs::status(path("x.d")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), (std::vector<std::string>{"x.d"}));
}

TEST_F(Writer, WriterChecksTheName) {
    auto t = small();
    EXPECT_EQ(message([&] { save(*t, ""); }), txt::kNoFileName);
}

// doc.save counts the values itself: flags {0,1,1} declare column 1 ("a", "b") discrete2 and
// column 2 continuous although it holds words. Progress ends at 3 of 3, the row count.
TEST_F(Writer, DatasetSaveCountsValuesForC45AndEndsTheProgress) {
    mApp doc(path("w.data"));
    doc.setTable(makeTable({{"a", "x", "yes"}, {"b", "x", "no"}, {"a", "y", "no"}}));
    doc.setFormat(namedFormat(FormatType::C45).format());
    doc.setOption(namedFormat(FormatType::C45).apply(doc.getOption(), false));
    doc.setContinuous(Flags{0, 1, 1});
    doc.save(path("w.data"));
    EXPECT_EQ(readBytes(path("w.names")), "yes, no.\r\n\r\ncecha1: discrete2.\r\ncecha2: continuous.\r\n");
    EXPECT_EQ(doc.progressPos.load(), 3);
    EXPECT_EQ(doc.progressMax.load(), 3);
}

// The ".names" file of a file written a block at a time says what the whole table's does: the classes in
// order of first occurrence, the columns holding words and their value counts, cells never assigned.
TEST_F(Writer, NamesFileOfAFileWrittenInBlocksIsTheWholeTables) {
    // Six rows with classes yes, no, maybe, never in first occurrence; blocks of 4 rows leave a
    // partial last block of 2.
    const Rows rows = {{"a", "1", "x", "yes"}, {"b", "2", "x", "no"},  {"a", "3", "y", "maybe"},
                       {"c", "2", "z", "no"},  {"a", "4", "x", "yes"}, {"d", "5", "w", "never"}};
    for (const bool flagged : {false, true}) {
        for (const bool unset : {false, true}) {
            auto t = makeTable(rows);
            t->format = namedFormat(FormatType::C45).format();
            t->option = namedFormat(FormatType::C45).apply(t->option, false);
            // Row 4 of column 2 holds "x", which also occurs in other rows, so unsetting it
            // changes that cell and not which values the column holds.
            if (unset) t->column(2).unset(4);
            const Flags flags = {0, 1, 0, 1};
            const Flags* f = flagged ? &flags : nullptr;
            // The same counts go to every save, so the whole and block-wise ".names" files are
            // built from the same inputs.
            const std::vector<int> counts = namesValueCounts(*t, f);
            saveAsIs(*t, path("whole.data"), f, &counts);  // a cell never assigned does not read back
            for (int blockRows : {1, 2, 4}) {
                SCOPED_TRACE(std::to_string(flagged) + std::to_string(unset) + " " +
                             std::to_string(blockRows));
                saveInBlocks(*t, path("parts.data"), blockRows, f, true);
                EXPECT_EQ(readBytes(path("parts.data")), readBytes(path("whole.data")));
                EXPECT_EQ(readBytes(path("parts.names")), readBytes(path("whole.names")));
            }
        }
    }
}
