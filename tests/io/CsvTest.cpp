// CSV files: the header row told apart, RFC 4180 quoting on reading and writing, and what is refused.
#include <gtest/gtest.h>

#include "../TableFixtures.h"
#include "IoFixtures.h"
#include "core/Messages.h"
#include "dataset/mApp.h"
#include "io/CsvReader.h"

namespace {

struct CsvCase {
    const char* what;
    std::string bytes;
    HeaderRow header;
    std::vector<std::string> names;  // empty: no names
    Rows cells;
};

class CsvRead : public FileTest, public ::testing::WithParamInterface<CsvCase> {};

TEST_P(CsvRead, CellsAndNames) {
    const CsvCase& c = GetParam();
    const std::string file = path("in.csv");
    writeBytes(file, c.bytes);
    mApp doc(file);
    doc.load(file, {InputLayout::Auto, c.header, EncodingChoice::Auto});
    const mDane& t = *doc.getTable();
    EXPECT_EQ(cellsOf(t), c.cells) << c.what;
    if (c.names.empty())
        EXPECT_FALSE(t.named()) << c.what;
    else
        EXPECT_EQ(t.names(), c.names) << c.what;
    EXPECT_EQ(t.option.formatType, FormatType::Csv) << c.what;
}

const std::string kMissing = "?";  // a new table's missing mark

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    ::testing::Values(
        CsvCase{"header of words over numbers",
                "a,b,class\r\n1,2,x\r\n3,4,y\r\n",
                HeaderRow::Auto,
                {"a", "b", "class"},
                {{"1", "2", "x"}, {"3", "4", "y"}}},
        CsvCase{"all words: no header (nothing tells it)",
                "a,b\nc,d\n",
                HeaderRow::Auto,
                {},
                {{"a", "b"}, {"c", "d"}}},
        CsvCase{
            "a number in the first row: data", "a,1\nb,2\n", HeaderRow::Auto, {}, {{"a", "1"}, {"b", "2"}}},
        CsvCase{"missing marks below do not count as words",
                "x,y\n?,b\n2,c\n",
                HeaderRow::Auto,
                {"x", "y"},
                {{"?", "b"}, {"2", "c"}}},
        CsvCase{"told: a header", "a,b\nc,d\n", HeaderRow::Yes, {"a", "b"}, {{"c", "d"}}},
        CsvCase{"told: no header", "a,b\n1,2\n", HeaderRow::No, {}, {{"a", "b"}, {"1", "2"}}},
        CsvCase{"quotes hold separators, doubled quotes, line breaks",
                "n,t\r\n1,\"a,b\"\r\n2,\"say \"\"hi\"\"\"\r\n3,\"two\r\nlines\"\r\n4,\"lf\nonly\"\r\n",
                HeaderRow::Auto,
                {"n", "t"},
                {{"1", "a,b"}, {"2", "say \"hi\""}, {"3", "two\r\nlines"}, {"4", "lf\nonly"}}},
        CsvCase{"empty fields stay empty, blanks stay",
                "1, a ,,\"\"\n",
                HeaderRow::Auto,
                {},
                {{"1", " a ", "", ""}}},
        CsvCase{"a quote inside a field is a character", "1,ab\"c\n", HeaderRow::Auto, {}, {{"1", "ab\"c"}}},
        CsvCase{"semicolons outside quotes win",
                "\"a,b\";c;d\n1;2;3\n",
                HeaderRow::Auto,
                {"a,b", "c", "d"},
                {{"1", "2", "3"}}},
        CsvCase{"tabs", "x\ty\n1\t2\n", HeaderRow::Auto, {"x", "y"}, {{"1", "2"}}},
        CsvCase{"blank lines hold no record; a short record is filled",
                "1,2,3\n\n4\n\n\n\n\n5,6,7,8\n",
                HeaderRow::Auto,
                {},
                {{"1", "2", "3"}, {"4", kMissing, kMissing}, {"5", "6", "7"}}},
        CsvCase{"comment-like and end-like cells are data",
                "#1,//2\n%*,3\n",
                HeaderRow::No,
                {},
                {{"#1", "//2"}, {"%*", "3"}}}));

// Before any table is built: the document keeps the one it had.
TEST_F(FileTest, CsvQuoteLeftOpenIsRefusedNamingItsLine) {
    const std::string good = path("good.csv"), bad = path("open.csv");
    writeBytes(good, "1,2\n");
    writeBytes(bad, "a,b\n1,2\n\n3,\"never\nclosed\n");
    auto doc = load(good);
    const std::string text = message([&] { doc->load(bad); });
    EXPECT_NE(text.find(txt::kCsvLine + "4"), std::string::npos) << text;
    EXPECT_NE(text.find(txt::kCsvOpenQuoteTail), std::string::npos) << text;
    EXPECT_EQ(cellsOf(*doc->getTable()), (Rows{{"1", "2"}}));
}

TEST_F(FileTest, CsvRaggedRecordIsToldWithItsLine) {
    const std::string file = path("ragged.csv");
    writeBytes(file, "1,2,3\n4,5\n6,7,8\n");
    auto doc = load(file);
    ASSERT_EQ(doc->loadWarnings().size(), 1u);
    EXPECT_NE(doc->loadWarnings()[0].find(txt::kRaggedShort + "1" + txt::kRaggedLine + "2)"),
              std::string::npos)
        << doc->loadWarnings()[0];
}

// What the writer quotes reads back as it was, names included; a file that needs nothing is plain.
TEST_F(FileTest, CsvWrittenReadsBackTheSame) {
    mDane t = tableOf({{"1.5", "a,b", "x"},
                       {"2", "say \"hi\"", "y"},
                       {"3", "two\nlines", ""},
                       {"4", "\"q", "semi;colon"},
                       {"5", " pad ", "tab\there"}});
    t.setNames({"len", "text, long", "class"});
    t.option.formatType = FormatType::Csv;
    t.option.writeHeader = 0;
    t.format = namedFormat(FormatType::Csv).format();
    const std::string file = path("out.csv");
    save(t, file);
    EXPECT_EQ(readBytes(file).substr(0, 33), "len,\"text, long\",class\r\n1.5,\"a,b\"");
    auto back = load(file);
    EXPECT_EQ(cellsOf(*back->getTable()), cellsOf(t));
    EXPECT_EQ(back->getTable()->names(), t.names());

    mDane plain = tableOf({{"1", "a"}, {"2", "b"}});
    plain.option.formatType = FormatType::Csv;
    plain.format = namedFormat(FormatType::Csv).format();
    save(plain, path("plain.csv"));
    EXPECT_EQ(readBytes(path("plain.csv")), "1,a\r\n2,b\r\n");
}

// A one-column table's empty cell would be a blank line, which holds no record.
TEST_F(FileTest, CsvEmptyCellOfOneColumnIsQuoted) {
    mDane t = tableOf({{"a"}, {""}, {"b"}});
    t.option.formatType = FormatType::Csv;
    t.format = namedFormat(FormatType::Csv).format();
    save(t, path("one.csv"));
    EXPECT_EQ(readBytes(path("one.csv")), "a\r\n\"\"\r\nb\r\n");
    EXPECT_EQ(cellsOf(*load(path("one.csv"))->getTable()), cellsOf(t));
}

// The writer says when a file would not read back: the header row unseen, a first row taken for one, a
// name that does not say CSV.
TEST(CsvReadBack, WarningsTellWhatWouldReadBackOtherwise) {
    mDane symbolic = tableOf({{"a", "b"}, {"c", "d"}});
    symbolic.setNames({"x", "y"});
    EXPECT_EQ(csvReadBackWarnings(symbolic, "s.csv"), std::vector<std::string>{txt::kCsvHeaderUnseen});
    mDane headerLike = tableOf({{"a", "b"}, {"1", "2"}});
    EXPECT_EQ(csvReadBackWarnings(headerLike, "h.csv"), std::vector<std::string>{txt::kCsvFirstRowAsHeader});
    mDane named = tableOf({{"1", "2"}});
    named.setNames({"x", "y"});
    EXPECT_TRUE(csvReadBackWarnings(named, "n.csv").empty());
    EXPECT_EQ(csvReadBackWarnings(named, "n.txt"), std::vector<std::string>{txt::kCsvNotCsvName});
}

// A file that does not end in .csv is read as today unless told; told, it is read as CSV.
TEST_F(FileTest, OnlyCsvFilesOrFilesOpenedAsCsvAreReadAsCsv) {
    const std::string file = path("in.txt");
    writeBytes(file, "a,b\n1,\"2,3\"\n");
    auto generic = load(file);
    EXPECT_FALSE(generic->getTable()->named());
    EXPECT_EQ(generic->getTable()->option.formatType, FormatType::User);
    mApp csv(file);
    csv.load(file, {InputLayout::Csv, HeaderRow::Auto, EncodingChoice::Auto});
    EXPECT_EQ(cellsOf(*csv.getTable()), (Rows{{"1", "2,3"}}));
    EXPECT_EQ(csv.getTable()->names(), (std::vector<std::string>{"a", "b"}));
}

// A .csv file that a layout's info line heads is read in that layout.
TEST_F(FileTest, CsvFileWithAnInfoLineKeepsItsLayout) {
    const std::string file = path("knn.csv");
    writeBytes(file, "//KNN klasa='-1' row='1' col='2'\r\n//\r\n//\r\n*1 2$\r\n%*\r\n");
    auto doc = load(file);
    EXPECT_EQ(cellsOf(*doc->getTable()), (Rows{{"1", "2"}}));
}

}  // namespace

namespace {

// Read a block at a time (as apply reads), a CSV file gives the blocks of its whole read, names included.
TEST_F(FileTest, CsvReadInBlocks) {
    const std::string file = path("b.csv");
    writeBytes(file, "n,t\n1,\"a,b\"\n2,c\n3,d\n");
    TableBlocks blocks;
    blocks.blockRows = 2;
    Rows cells;
    std::vector<std::string> names;
    int rows = -1;
    blocks.shape = [&](int r, int, const Flags*) { rows = r; };
    blocks.block = [&](std::unique_ptr<mDane>& block, int) {
        for (const auto& row : cellsOf(*block)) cells.push_back(row);
        names = block->names();
    };
    Progress progress;
    readDatasetBlocks(file, blocks, progress);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cells, (Rows{{"1", "a,b"}, {"2", "c"}, {"3", "d"}}));
    EXPECT_EQ(names, (std::vector<std::string>{"n", "t"}));
}

}  // namespace
