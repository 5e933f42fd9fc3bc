// The reader: detection, the mark reader, the stop-mark reader, the generic reader, continuous flags,
// the messages, and garbage input.
#include "IoFixtures.h"
#include "core/Messages.h"

namespace {

const std::string kKnnHead = "//KNN klasa='-1' row='3' col='3' \r\n//\r\n//\r\n";

struct ReadCase {
    const char* name;
    std::string bytes;
    Rows cells;
};

// A KNN file of ten one-cell vectors 1 ... 10, the end mark on the line of vector markAt.
std::string tenVectorsEndMarkAt(int markAt) {
    std::string bytes = "//KNN klasa='-1' row='10' col='1' \r\n";
    for (int v = 1; v <= 10; ++v)
        bytes += "*" + std::to_string(v) + "$" + (v == markAt ? " %*" : "") + "\r\n";
    return bytes;
}

// The vectors 1 ... read of ten: the table holds the vectors read.
Rows firstVectorsOfTen(int read) {
    Rows rows;
    for (int v = 1; v <= read; ++v) rows.push_back({std::to_string(v)});
    return rows;
}

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class Reader : public FileTest {};

class ReaderCells : public FileTest, public ::testing::WithParamInterface<ReadCase> {};

}  // namespace

TEST_P(ReaderCells, ReadsTheCells) {
    writeBytes(path("in.txt"), GetParam().bytes);
    auto doc = load(path("in.txt"));
    EXPECT_EQ(cellsOf(*doc->getTable()), GetParam().cells);
}

// A file read a block of rows at a time gives the whole read's table in consecutive pieces: the same cells,
// size, format, options and flags.
TEST_P(ReaderCells, BlocksGiveTheWholeTable) {
    writeBytes(path("in.txt"), GetParam().bytes);
    auto doc = load(path("in.txt"));
    const mDane& whole = *doc->getTable();
    for (int blockRows : {1, 2, 1 << 16}) {
        SCOPED_TRACE(blockRows);
        const BlockRead blocks = readInBlocks(path("in.txt"), blockRows);
        EXPECT_EQ(blocks.shapeRows, whole.rows());
        EXPECT_EQ(blocks.shapeCols, whole.cols());
        EXPECT_EQ(blocks.cells, cellsOf(whole));
        EXPECT_EQ(blocks.read.continuous.has_value(), doc->getContinuous() != nullptr);
        int first = 0;
        for (std::size_t b = 0; b < blocks.options.size(); ++b) {
            EXPECT_EQ(blocks.firsts[b], first);
            EXPECT_LE(blocks.options[b].rows, blockRows);
            first += blocks.options[b].rows;
            EXPECT_TRUE(blocks.formats[b] == whole.format);
            mOption option = blocks.options[b];
            option.rows = whole.option.rows;
            EXPECT_EQ(option.classCol, whole.option.classCol);
            EXPECT_EQ(option.cols, whole.option.cols);
            EXPECT_EQ(option.writeHeader, whole.option.writeHeader);
            EXPECT_EQ(option.formatType, whole.option.formatType);
        }
        EXPECT_EQ(blocks.read.warnings, doc->loadWarnings());
    }
}

INSTANTIATE_TEST_SUITE_P(
    MarkReader, ReaderCells,
    ::testing::Values(
        ReadCase{"Knn",
                 kKnnHead + "*1 2 3$\r\n*4 5 6$\r\n*7 8 9$\r\n%*\r\n",
                 {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}},
        ReadCase{"KnnUnixLineEnds",
                 "//KNN klasa='-1' row='2' col='2' \n//\n*1 2$\n*3 4$\n%*\n",
                 {{"1", "2"}, {"3", "4"}}},
        ReadCase{"StopsAtTheAnnouncedRows",
                 "//KNN klasa='-1' row='2' col='2' \r\n*1 2$\r\n*3 4$\r\n*5 6$\r\n",
                 {{"1", "2"}, {"3", "4"}}},
        // The table holds the vectors read, not the rows announced (the user is warned).
        ReadCase{"EmptyLineEndsTheReading", kKnnHead + "*1 2 3$\r\n\r\n*7 8 9$\r\n", {{"1", "2", "3"}}},
        ReadCase{"EndMarkInsideALineEndsTheReadingNearTheEnd",
                 "//KNN klasa='-1' row='6' col='1' \r\n*1$\r\n*2$\r\n*3$\r\n*4$\r\n*5$ %*\r\n*6$\r\n",
                 {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
        // An end mark inside a line ends the reading only once more than 8 of 10 announced rows are read.
        ReadCase{"EndMarkAfterEightTenthsOfTheRowsDoesNotEndTheReading", tenVectorsEndMarkAt(8),
                 firstVectorsOfTen(10)},
        ReadCase{"EndMarkPastEightTenthsOfTheRowsEndsTheReading", tenVectorsEndMarkAt(9),
                 firstVectorsOfTen(9)},
        ReadCase{"EndMarkAtALineStartDoesNot",
                 "//KNN klasa='-1' row='6' col='1' \r\n*1$\r\n*2$\r\n*3$\r\n*4$\r\n*5$\r\n%*\r\n*6$\r\n",
                 {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}}},
        ReadCase{"TwoVectorsOnOneLine",
                 kKnnHead + "*1 2 3$*4 5 6$\r\n*7 8 9$\r\n",
                 {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}},
        ReadCase{"DoubledSeparatorsAndBadFieldsAreSkipped",
                 kKnnHead + "* 1  BAD 2 3 $\r\n*4 5 6 7$\r\n*8 9 x$\r\n",
                 {{"1", "2", "3"}, {"4", "5", "6"}, {"8", "9", "x"}}},
        ReadCase{"ShortVectorGetsTheMissingMark",
                 kKnnHead + "*1$\r\n*$\r\n*7 8 9$\r\n",
                 {{"1", "?", "?"}, {"?", "?", "?"}, {"7", "8", "9"}}},
        ReadCase{"LabelsOutsideTheMarksAreIgnored",
                 kKnnHead + " Etykieta_0 *1 2 3$\r\n*4 5 6$ L1\r\n*7 8 9$\r\n",
                 {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}},
        ReadCase{"LineWithoutMarksIsPassedOver",
                 kKnnHead + "1 2 3\r\n*4 5 6$\r\n*7 8 9$\r\n*1 1 1$\r\n",
                 {{"4", "5", "6"}, {"7", "8", "9"}, {"1", "1", "1"}}},
        ReadCase{"InfWithMarksAndSemicolon",
                 "#INF space=';' start='<' stop='>' klasa='-1' row='2' col='2' \n#\n<a;b>\n<c;d>\n",
                 {{"a", "b"}, {"c", "d"}}},
        // The closing quote is searched one character after the value's start: a quote can be the separator.
        ReadCase{"InfWithAQuoteAsSeparator",
                 "#INF space=''' start='<' stop='>' klasa='-1' row='2' col='2' \n#\n<a'b>\n<c'd>\n",
                 {{"a", "b"}, {"c", "d"}}},
        ReadCase{"InfoLineThatNamesTheMarksIsNotAVector",
                 "#INF space=',' start='*' stop='$' klasa='-1' row='1' col='2' \r\n*a,b$\r\n",
                 {{"a", "b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    StopMarkReader, ReaderCells,
    ::testing::Values(ReadCase{"FsmWithLabels",
                               "#FSM klasa='-1' row='2' col='2' \r\n1 2 Etykieta_0\r\n3 4 Etykieta_1\r\n",
                               {{"1", "2"}, {"3", "4"}}},
                      ReadCase{"FsmWithoutLabelsReadsWholeLines",
                               "#FSM klasa='-1' row='2' col='2' \r\n#\r\n1 2\r\n3 4\r\n",
                               {{"1", "2"}, {"3", "4"}}},
                      ReadCase{"FsmEndAndCommentLinesAreNoVectors",
                               "//FSM klasa='-1' row='2' col='2' \n//\n1 2\n3 4\n%*\n",
                               {{"1", "2"}, {"3", "4"}}},
                      ReadCase{"FsmTwoVectorsOnALine",
                               "#FSM klasa='-1' row='2' col='2' \n1 2 Etykieta_0 3 4 Etykieta_1\n",
                               {{"1", "2"}, {"3", "4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    GenericReader, ReaderCells,
    ::testing::Values(
        ReadCase{"Commas", "1,2,3\n4,5,6\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        ReadCase{"DoubleBlanksCollapse", "1  2 3\n4 5 6\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        ReadCase{"Tabs", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"Semicolons", "a;b;c d\ne;f;g h\n", {{"a", "b", "c d"}, {"e", "f", "g h"}}},
        ReadCase{"CrLfLineEnds", "1,2\r\n3,4\r\n", {{"1", "2"}, {"3", "4"}}},
        ReadCase{"NoLineEndAtTheEnd", "1,2\n3,4", {{"1", "2"}, {"3", "4"}}},
        ReadCase{"ShortLineGetsTheMissingMark", "1,2,3\n4\n", {{"1", "2", "3"}, {"4", "?", "?"}}},
        ReadCase{"EmptyFieldIsBad", "1,2,3\n4,,6\n", {{"1", "2", "3"}, {"4", "BAD", "6"}}},
        ReadCase{"ExtraFieldsAreIgnored", "1,2\n3,4,5\n", {{"1", "2"}, {"3", "4"}}},
        ReadCase{
            "CommentsAndEndMark", "// note\n1,2\n# more\n3,4\n%*\nlost\n5,6\n", {{"1", "2"}, {"3", "4"}}},
        ReadCase{
            "FourthEmptyLineStops", "1,2\n\n3,4\n\n\n5,6\n\n7,8\n", {{"1", "2"}, {"3", "4"}, {"5", "6"}}},
        ReadCase{"OneColumnWithoutSeparator", "abc\ndef\n", {{"abc"}, {"def"}}},
        ReadCase{"LabelsAfterAreCut", "a b Etykieta_0\nc d Etykieta_1\n", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"LabelsBeforeAreSkipped", " Etykieta_0 a b\n Etykieta_1 c d\n", {{"a", "b"}, {"c", "d"}}},
        ReadCase{"LabelsBeforeWithoutLeadingSeparator",
                 "Etykieta_0;a;b\nEtykieta_1;c;d\n",
                 {{"a", "b"}, {"c", "d"}}},
        ReadCase{"StartAndStopMarks", "*1,2$ x\n*3,4$\n", {{"1", "2"}, {"3", "4"}}},
        ReadCase{"LeadingEmptyLineKeepsTheLineEnd", "\r\n1,2\r\n3,4\r\n", {{"1", "2"}, {"3", "4"}}},
        ReadCase{"InfWithoutMarksGoesToTheGenericReader",
                 "//INF space=';' klasa='-1' row='2' col='2' \r\na;b\r\nc;d\r\n%*\r\n",
                 {{"a", "b"}, {"c", "d"}}},
        // The separator the info line names is taken, though the data hold more blanks.
        ReadCase{"InfWithoutMarksKeepsTheSeparatorItNames",
                 "//INF space=';' klasa='-1' row='2' col='2' \na b;c\nd e f;g\n",
                 {{"a b", "c"}, {"d e f", "g"}}},
        ReadCase{
            "InfAnnouncingNothingKeepsTheSeparatorItNames", "//INF space=',' \n1 2,3\n", {{"1 2", "3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reader, KnnFileGivesDefaultOptionsClassLastAndFlags) {
    writeBytes(path("a.d"),
               "//KNN klasa='0' row='2' col='3'  Continous={1 0 1}\r\n*1 a 3$\r\n*4 b 6$\r\n%*\r\n");
    auto doc = load(path("a.d"));
    const mDane& t = *doc->getTable();
    EXPECT_EQ(t.option.classCol, 2);
    EXPECT_EQ(t.option.formatType, FormatType::User);
    EXPECT_EQ(t.option.writeHeader, 1);
    EXPECT_EQ(t.format, mFormat());
    ASSERT_NE(doc->getContinuous(), nullptr);
    EXPECT_EQ(*doc->getContinuous(), (Flags{1, 0, 1}));
    EXPECT_EQ(doc->progressPos.load(), 2);
    EXPECT_EQ(doc->progressMax.load(), 2);
}

TEST_F(Reader, ContinuousFlagsFollowTheColumnCount) {
    writeBytes(path("a.d"), "//KNN klasa='-1' row='1' col='4'  Continous={1 0 1}\r\n*1 2 3 4$\r\n");
    auto doc = load(path("a.d"));
    EXPECT_EQ(*doc->getContinuous(), (Flags{1, 0, 1, 0}));
    writeBytes(path("b.data"), "1,2\n");
    EXPECT_EQ(load(path("b.data"))->getContinuous(), nullptr);
}

TEST_F(Reader, GenericReaderTableKeepsTheDetectedSeparatorAndItsMarks) {
    writeBytes(path("a.data"), "a,b Etykieta_0\nc,d Etykieta_1\n");
    auto doc = load(path("a.data"));
    const mDane& t = *doc->getTable();
    EXPECT_EQ(t.format, mFormat("//", "", "Etykieta", ",", "", 0, 1, 0));
    EXPECT_EQ(t.option.writeHeader, 0);
    EXPECT_EQ(t.option.classCol, 1);
    EXPECT_EQ(doc->progressMax.load(), 102);
    EXPECT_EQ(doc->progressPos.load(), 102);
}

TEST_F(Reader, MoreVectorsOnALineThanAnnouncedGiveTheRowMessage) {
    writeBytes(path("a.d"), "//KNN klasa='-1' row='1' col='1' \r\n*1$*2$\r\n");
    EXPECT_EQ(message([&] { load(path("a.d")); }), txt::kRowOutOfRange);
}

TEST_F(Reader, FailedLoadKeepsAValidTableAndTheFlags) {
    writeBytes(path("a.d"), "//KNN klasa='-1' row='2' col='2'  Continous={1 1}\r\n*1 2$\r\n*3 4$\r\n");
    auto doc = load(path("a.d"));
    EXPECT_NE(message([&] { doc->load(path("missing.d")); }), "(no message)");
    EXPECT_EQ(cellsOf(*doc->getTable()), (Rows{{"1", "2"}, {"3", "4"}}));
    writeBytes(path("b.d"), "//KNN klasa='-1' row='1' col='1' \r\n*1$*2$\r\n");
    EXPECT_EQ(message([&] { doc->load(path("b.d")); }), txt::kRowOutOfRange);
    EXPECT_EQ(cellsOf(*doc->getTable()), (Rows{{"1"}}));  // the new, partly filled table
    EXPECT_EQ(*doc->getContinuous(), (Flags{1, 1}));
}

TEST_F(Reader, ReaderMessages) {
    EXPECT_EQ(message([&] { load(path("none.d")); }),
              txt::kFileMissingHead + path("none.d") + txt::kFileMissingTail);
    EXPECT_EQ(message([&] { load(dir().string()); }),
              txt::kFileMissingHead + dir().string() + txt::kFileMissingTail);
    writeBytes(path("empty.d"), "");
    EXPECT_EQ(message([&] { load(path("empty.d")); }), path("empty.d") + txt::kZeroLength);
    std::unique_ptr<mDane> none;
    Progress progress;
    EXPECT_EQ(message([&] { readDataset(path("x"), none, progress); }), txt::kNoTable);
    auto t = std::make_unique<mDane>();
    EXPECT_EQ(message([&] { readDataset("", t, progress); }), txt::kNoFileName);
}

// Whatever the bytes, reading ends with a table or a message: no crash, no hang.
TEST_F(Reader, GarbageInputNeverCrashesOrHangs) {
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += char(i);
    const std::string inputs[] = {
        "\n",
        "\r",
        "\r\n\r\n\r\n\r\n\r\n",
        "*",
        "$*$*",
        ",,,,\n,,\n",
        std::string(3, '\0'),
        binary,
        binary + binary + "\n" + binary,
        "//KNN klasa='-1' row='3' col='2'",
        "//KNN klasa='-1' row='3' col='2' \r\n*$*$*$\r\n",
        "//KNN klasa='-1' row='2' col='2' \r*1 2$\r*3 4$\r",
        "//KNN row='2' col='2'\n*\n$\n*$\n",
        "//KNN klasa='-1' row='1e30' col='-5' \n*1$\n",
        "#FSM klasa='-1' row='2' col='2' \nEtykieta\nEtykietaEtykieta\n E E\n",
        "#FSM klasa='-1' row='2' col='2' \nx Etykieta",
        "INF space='",
        "INF space='' start='' stop='' row='2' col='2'\n''\n",
        "//INF space='E' stop='Etykieta' klasa='-1' row='2' col='2' \nEtykietaE\n",
        "//INF space=' ' start='a' stop='a' klasa='-1' row='2' col='2' \naaaa\na a a\n",
        "Etykieta",
        " Etykieta_0",
        "a,b\n%*",
        "1,2\r3,4\r",
        std::string(100000, 'x') + "\n" + std::string(50000, ','),
        "\t\t\t\n\t",
    };
    int i = 0;
    for (const std::string& bytes : inputs) {
        const std::string file = path("g" + std::to_string(i++));
        writeBytes(file, bytes);
        auto doc = std::make_unique<mApp>(file);
        try {
            doc->load(file);
        } catch (const TextMessage&) {
        }
        const mDane& t = *doc->getTable();
        EXPECT_EQ(t.hasData(), t.rows() > 0 && t.cols() > 0) << i;
        EXPECT_EQ(cellsOf(t).size(), std::size_t(t.rows())) << i;
    }
}

// The generic reader fills its table a block of rows at a time and the writer puts its lines together a
// block at a time: rows past several blocks, short lines and empty fields keep their places both ways.
TEST_F(Reader, GenericReaderAndWriterKeepEveryCellAcrossBlocks) {
    const int rows = 5000, cols = 4;
    std::string bytes, written;
    Rows cells;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        std::string line;
        for (int c = 0; c < cols; ++c) {
            std::string field =
                r % 7 == 3 && c == 1 ? "" : std::to_string(r % (c * 400 + 3)) + "_" + std::to_string(c);
            if (r % 13 == 0 && c == 2) field += std::string(40, char('a' + r % 26));  // longer texts
            if (r % 11 == 5 && c == cols - 1) {
                row.push_back("?");
                continue;
            }
            if (c) line += ",";
            line += field;
            row.push_back(field.empty() ? txt::kBad : field);
        }
        bytes += line + "\n";
        for (std::size_t c = 0; c < row.size(); ++c) written += (c ? "," : "") + row[c];
        written += "\r\n";  // the generic reader's format ends lines with a carriage return
        cells.push_back(row);
    }
    writeBytes(path("in.data"), bytes);
    auto doc = load(path("in.data"));
    ASSERT_EQ(cellsOf(*doc->getTable()), cells);
    doc->save(path("out.data"));
    EXPECT_EQ(readBytes(path("out.data")), written);
}
