// Files that announce more than they hold, every line-end style, a byte-order mark, very long lines and
// very wide tables: the reader builds what the file holds, in memory that follows it, and tells the user
// what was announced and not found.
#include "IoFixtures.h"
#include "core/Messages.h"

namespace {

// The storage a table holds (cells, texts, offsets).
std::size_t storageOf(const mDane& t) {
    std::size_t bytes = 0;
    for (int c = 0; c < t.cols(); ++c) bytes += t.column(c).bytes();
    return bytes;
}

struct AnnouncedCase {
    const char* name;
    std::string bytes;
    Rows cells;
    std::vector<std::string> warnings;  // the parts of the warnings after the file name
};

void PrintTo(const AnnouncedCase& c, std::ostream* os) {
    *os << c.name;
}

std::string vectorsRead(const std::string& announced, const std::string& read) {
    return txt::kAnnouncedVectors + announced + txt::kAnnouncedRead + read + ")";
}

std::string columnsRead(const std::string& announced, const std::string& read) {
    return txt::kAnnouncedColumns + announced + txt::kAnnouncedRead + read + ")";
}

class HostileInput : public FileTest {};

class Announced : public FileTest, public ::testing::WithParamInterface<AnnouncedCase> {};

}  // namespace

// The table holds what was read, whatever the info line announced; each shortfall is one warning.
TEST_P(Announced, TableHoldsWhatTheFileHolds) {
    const AnnouncedCase& c = GetParam();
    const std::string file = path("in.txt");
    writeBytes(file, c.bytes);
    auto doc = load(file);
    EXPECT_EQ(cellsOf(*doc->getTable()), c.cells);
    std::vector<std::string> expected;
    for (const std::string& w : c.warnings) expected.push_back(txt::kAnnouncedHead + file + w);
    EXPECT_EQ(doc->loadWarnings(), expected);
    EXPECT_LT(storageOf(*doc->getTable()), 4096u);
}

INSTANTIATE_TEST_SUITE_P(
    Reproducers, Announced,
    ::testing::Values(
        AnnouncedCase{"TwoBillionRowsAndNoVector",
                      "//KNN klasa='-1' row='2000000000' col='5'\n",
                      {},
                      {vectorsRead("2000000000", "0")}},
        AnnouncedCase{"TwoBillionRowsThroughAnInfLineWithMarks",
                      "//INF space=';' start='<' stop='>' klasa='-1' row='2000000000' col='3' \n<1;2;3>\n",
                      {{"1", "2", "3"}},
                      {vectorsRead("2000000000", "1")}},
        AnnouncedCase{"HundredMillionRowsOfFiveColumns",
                      "//KNN klasa='-1' row='100000000' col='5'\n*1 2 3 4 5$\n*6 7 8 9 0$\n",
                      {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "0"}},
                      {vectorsRead("100000000", "2")}},
        AnnouncedCase{"TwoMillionColumnsAndOneField",
                      "//KNN 0 1 2000000\n*1$\n",
                      {{"1"}},
                      {columnsRead("2000000", "1")}},
        AnnouncedCase{"ManyColumnsAndNoVector", "//KNN 0 3 111111\n", {}, {vectorsRead("3", "0")}},
        AnnouncedCase{"StopMarkReaderAnnouncingMore",
                      "#FSM klasa='-1' row='90000000' col='2' \n1 2 Etykieta_0\n3 4 Etykieta_1\n",
                      {{"1", "2"}, {"3", "4"}},
                      {vectorsRead("90000000", "2")}},
        AnnouncedCase{
            "ShortVectorsKeepTheWidestOne",
            "//KNN klasa='-1' row='2' col='4'\n*1$\n*2 3$\n",
            {{"1", "?"}, {"2", "3"}},
            {columnsRead("4", "2"), txt::kRaggedWidth + "2" + txt::kRaggedWidthTail + txt::kRaggedShort +
                                        "1" + txt::kRaggedLine + "2)." + txt::kRaggedPadded + "?\"."}},
        AnnouncedCase{"AllAsAnnouncedWarnsOfNothing",
                      "//KNN klasa='-1' row='2' col='2'\n*1 2$\n*3 4$\n",
                      {{"1", "2"}, {"3", "4"}},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of many vectors announcing more still grows its table with the vectors, and ends at their count.
TEST_F(HostileInput, TableGrowsWithTheVectorsRead) {
    std::string bytes = "//KNN klasa='-1' row='2000000000' col='2'\n";
    for (int r = 0; r < 5000; ++r) bytes += "*" + std::to_string(r) + " x" + std::to_string(r % 3) + "$\n";
    writeBytes(path("many.d"), bytes);
    auto doc = load(path("many.d"));
    const mDane& t = *doc->getTable();
    ASSERT_EQ(t.rows(), 5000);
    EXPECT_EQ(t.option.rows, 5000);
    EXPECT_EQ(t.option.classCol, 1);
    EXPECT_STREQ(t.cellText(4999, 0), "4999");
    EXPECT_STREQ(t.cellText(4999, 1), "x1");
    EXPECT_EQ(doc->loadWarnings().size(), 1u);
}

// A table larger than half the machine's memory is refused with the table's memory message before any of
// it is built.
TEST(TableSize, TooLargeATableIsRefused) {
    EXPECT_EQ(message([] { mDane::checkSize(std::uint64_t(1) << 40, std::uint64_t(1) << 20); }),
              txt::kTableNoMemory);
    EXPECT_EQ(message([] { mDane::checkSize(1, std::uint64_t(1) << 40); }), txt::kTableNoMemory);
    EXPECT_EQ(message([] { mDane::checkSize(1000000, 20); }), "(no message)");
}

namespace {

struct LineEndCase {
    const char* name;
    std::string bytes;
    Rows cells;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEnds : public FileTest, public ::testing::WithParamInterface<LineEndCase> {};

}  // namespace

// Every line end (CR LF, LF, CR) is recognised where it stands, in every reader; no cell holds a
// line-end byte; a UTF-8 byte-order mark at the start is passed over.
TEST_P(LineEnds, EachLineEndIsRecognisedWhereItStands) {
    writeBytes(path("in.txt"), GetParam().bytes);
    EXPECT_EQ(cellsOf(*load(path("in.txt"))->getTable()), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, LineEnds,
    ::testing::Values(
        LineEndCase{"GenericCarriageReturnsOnly",
                    "1,2,3\r4,5,6\r7,8,9\r",
                    {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}},
        LineEndCase{"GenericMixed", "1,2\r\n3,4\n5,6\r7,8", {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}}},
        LineEndCase{"GenericLineFeedFirstThenCarriageReturns",
                    "a,b\nc,d\re,f\r\n",
                    {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
        LineEndCase{"KnnCarriageReturnsOnly",
                    "//KNN klasa='-1' row='2' col='2' \r//\r//\r*1 2$\r*3 4$\r%*\r",
                    {{"1", "2"}, {"3", "4"}}},
        LineEndCase{
            "KnnMixed", "//KNN klasa='-1' row='3' col='1' \n*1$\r\n*2$\r*3$\n", {{"1"}, {"2"}, {"3"}}},
        LineEndCase{"FsmCarriageReturnsOnly",
                    "#FSM klasa='-1' row='2' col='2' \r1 2 Etykieta_0\r3 4 Etykieta_1\r",
                    {{"1", "2"}, {"3", "4"}}},
        LineEndCase{"VectorsEndedByCarriageReturnAndSeparator",
                    "//KNN klasa='-1' row='2' col='2' \r//\r//\r*1 2$\r *3 4$\r %*\r",
                    {{"1", "2"}, {"3", "4"}}},
        LineEndCase{"ByteOrderMarkGeneric", "\xEF\xBB\xBFx,y\r\n1,2\r\n", {{"x", "y"}, {"1", "2"}}},
        LineEndCase{"ByteOrderMarkBeforeAnInfoLine",
                    "\xEF\xBB\xBF//KNN klasa='-1' row='1' col='2' \n*1 2$\n",
                    {{"1", "2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line end split across the reader's blocks (a carriage return as the last byte of the first megabyte,
// its line feed the first of the next) is one line end.
TEST_F(HostileInput, LineEndAcrossTheReadersBlocks) {
    const std::string first(std::size_t(1) << 20, 'a');
    writeBytes(path("big.txt"), first.substr(1) + "\r\nx\r\ny");
    auto doc = load(path("big.txt"));
    const Rows expected = {{first.substr(1)}, {"x"}, {"y"}};
    EXPECT_EQ(cellsOf(*doc->getTable()), expected);
}

// The fields of a line are taken from the line itself: a line of one long field becomes one cell, and a
// long line among short ones goes to the table on its own without disturbing the rows around it.
TEST_F(HostileInput, LongLinesAmongShortOnes) {
    const std::string longField(3u << 20, 'q');
    std::string bytes;
    for (int r = 0; r < 3000; ++r)
        bytes += (r == 1500 ? longField : std::to_string(r)) + ",c" + std::to_string(r % 7) + "\n";
    writeBytes(path("mixed.txt"), bytes);
    auto doc = load(path("mixed.txt"));
    const mDane& t = *doc->getTable();
    ASSERT_EQ(t.rows(), 3000);
    EXPECT_EQ(t.text(1500, 0), longField);
    EXPECT_EQ(t.text(1499, 0), "1499");
    EXPECT_EQ(t.text(1501, 0), "1501");
    EXPECT_EQ(t.text(2999, 1), "c3");
    doc->save(path("back.txt"));
    EXPECT_EQ(readBytes(path("back.txt")).size(), bytes.size() + 3000);  // CR LF line ends
    EXPECT_EQ(cellsOf(*load(path("back.txt"))->getTable()), cellsOf(t));
}

// Lines that together pass the generic reader's block of text are stored across several blocks.
TEST_F(HostileInput, BlocksAreCutByTheirText) {
    std::string bytes;
    const std::string filler(9000, 'f');
    for (int r = 0; r < 2100; ++r) bytes += std::to_string(r) + "," + filler + std::to_string(r) + "\n";
    writeBytes(path("wide.txt"), bytes);  // 19 MB
    auto doc = load(path("wide.txt"));
    const mDane& t = *doc->getTable();
    ASSERT_EQ(t.rows(), 2100);
    for (int r : {0, 1800, 1900, 2099}) {
        EXPECT_EQ(t.text(r, 0), std::to_string(r));
        EXPECT_EQ(t.text(r, 1), filler + std::to_string(r));
    }
}

// A wide table of a few rows costs little for each column (no hash index, no stored ids for cells of
// distinct texts, offsets of four bytes): a few times its text.
TEST_F(HostileInput, WideTablesCostLittleForEachColumn) {
    std::string bytes;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 20000; ++c) bytes += std::to_string((r * 7 + c) % 1000) + ",";
        bytes += "k\n";
    }
    writeBytes(path("wide.csv"), bytes);
    auto doc = load(path("wide.csv"));
    const mDane& t = *doc->getTable();
    ASSERT_EQ(t.cols(), 20001);
    EXPECT_EQ(t.text(9, 19999), std::to_string((63 + 19999) % 1000));
    EXPECT_LT(storageOf(t), 5 * bytes.size());
}
