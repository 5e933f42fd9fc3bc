// The writer on very wide tables and very long cells (the same bytes, written a piece at a time), the
// C4.5 ".names" file that a C4.5 reader accepts, and files without a header that read back to the same
// cells or tell the user before they are written.
#include "IoFixtures.h"
#include "core/Messages.h"

namespace {

// A table in the user-defined layout without a header: cells separated by the separator, one line each.
std::unique_ptr<mApp> plainDocument(const std::string& file, const Rows& rows, const std::string& separator) {
    auto doc = std::make_unique<mApp>(file);
    doc->setTable(makeTable(rows));
    doc->setFormat(mFormat("//", "", "", separator, "", 1, 1, 1));
    mOption o = doc->getOption();
    o.writeHeader = 0;
    doc->setOption(o);
    return doc;
}

std::string linesOf(const Rows& rows, const std::string& separator) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) out += (c ? separator : "") + row[c];
        out += "\n";
    }
    return out;
}

}  // namespace

// Wider than a block of the writer: each line is written straight from the cells.
class WriterLimits : public FileTest {};

TEST_F(WriterLimits, WideTableIsWrittenCellByCell) {
    Rows rows(2);
    for (int c = 0; c < 70000; ++c) {
        rows[0].push_back("a" + std::to_string(c % 100));
        rows[1].push_back(std::to_string(c));
    }
    auto doc = plainDocument(path("wide.txt"), rows, ",");
    doc->save(path("wide.txt"));
    EXPECT_EQ(readBytes(path("wide.txt")), linesOf(rows, ","));
}

// A line longer than the writer's buffer goes to the file in pieces, byte for byte.
TEST_F(WriterLimits, LongCellIsWrittenInPieces) {
    const Rows rows = {{"x", std::string(5u << 20, 'L'), "y"}, {"1", "2", "3"}};
    auto doc = plainDocument(path("long.txt"), rows, ";");
    doc->save(path("long.txt"));
    EXPECT_EQ(readBytes(path("long.txt")), linesOf(rows, ";"));
    EXPECT_EQ(cellsOf(*load(path("long.txt"))->getTable()), rows);
}

namespace {

struct NamesCase {
    const char* name;
    Rows rows;  // the class in the last column
    std::optional<Flags> flags;
    std::string expected;  // the ".names" file, LF line ends
};

void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

class NamesFile : public FileTest, public ::testing::WithParamInterface<NamesCase> {};

}  // namespace

// The class line lists the classes as they stand in order of first occurrence (1 ... k in order when they
// are those numbers), escaped as a C4.5 reader expects. Without flags a column holding a word (not
// a number, not the missing mark) is discrete.
TEST_P(NamesFile, DeclaresWhatTheDataHolds) {
    mApp doc(path("set.data"));
    doc.setTable(makeTable(GetParam().rows));
    doc.setFormat(namedFormat(FormatType::C45).format());
    doc.setOption(namedFormat(FormatType::C45).apply(doc.getOption(), false));
    mFormat f = doc.getTable()->format;
    f.unixFormat = 1;
    doc.setFormat(f);
    if (GetParam().flags) doc.setContinuous(*GetParam().flags);
    doc.save(path("set.data"), true);  // cells holding the separator: the ".names" file is what counts
    EXPECT_EQ(readBytes(path("set.names")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Classes, NamesFile,
                         ::testing::Values(NamesCase{"NumbersOneToK",
                                                     {{"1.5", "2"}, {"2.5", "1"}, {"3", "3"}},
                                                     std::nullopt,
                                                     "1, 2, 3.\n\ncecha1: continuous.\n"},
                                           NamesCase{"WordsAreListedAsTheyStand",
                                                     {{"1", "yes"}, {"2", "no"}, {"3", "yes"}},
                                                     std::nullopt,
                                                     "yes, no.\n\ncecha1: continuous.\n"},
                                           NamesCase{"NumbersOtherThanOneToKAsTheyStand",
                                                     {{"1", "0"}, {"2", "2"}, {"3", "?"}},
                                                     std::nullopt,
                                                     "0, 2.\n\ncecha1: continuous.\n"},
                                           NamesCase{"CommaColonPointAreEscaped",
                                                     {{"1", "a,b"}, {"2", "c:d"}, {"3", "e.f"}, {"4", "g|h"}},
                                                     std::nullopt,
                                                     "a\\,b, c\\:d, e\\.f, g\\|h.\n\ncecha1: continuous.\n"},
                                           NamesCase{
                                               "WordColumnWithoutFlagsIsDiscrete",
                                               {{"red", "4", "1"}, {"blue", "?", "2"}, {"red", "5.5", "1"}},
                                               std::nullopt,
                                               "1, 2.\n\ncecha1: discrete2.\ncecha2: continuous.\n"},
                                           NamesCase{"FlagsStillDecide",
                                                     {{"red", "4", "1"}, {"blue", "5", "2"}},
                                                     Flags{1, 0, 1},
                                                     "1, 2.\n\ncecha1: continuous.\ncecha2: discrete2.\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cells "*1" and "2$" read with empty marks (an info line cleared them): the file without a header would
// be read with the default marks, so it gets its info line, and reads back to the same cells.
TEST_F(WriterLimits, HeaderlessFileGetsItsInfoLineWhenItsMarksWouldBeMisread) {
    writeBytes(path("a.txt"), "//INF space=' ' \n*1 2$\n");
    auto doc = load(path("a.txt"));
    ASSERT_EQ(cellsOf(*doc->getTable()), (Rows{{"*1", "2$"}}));
    doc->save(path("b.txt"));
    EXPECT_EQ(readBytes(path("b.txt")), "//INF space=' ' klasa='-1' row='1' col='2' \r\n*1 2$\r\n");
    EXPECT_TRUE(doc->saveWarnings().empty());
    EXPECT_EQ(cellsOf(*load(path("b.txt"))->getTable()), (Rows{{"*1", "2$"}}));

    // Marks other than the defaults are named by the info line as well.
    auto marked = plainDocument(path("m.txt"), {{"a", "b"}, {"c", "d"}}, ";");
    marked->setFormat(mFormat("#", "<", ">", ";", "", 1, 1, 1));
    marked->save(path("m.txt"));
    EXPECT_EQ(readBytes(path("m.txt")),
              "#INF space=';' start='<' stop='>' klasa='-1' row='2' col='2' \n<a;b>\n<c;d>\n");
    EXPECT_EQ(cellsOf(*load(path("m.txt"))->getTable()), (Rows{{"a", "b"}, {"c", "d"}}));
}

// One-column files read and written without a header stay as they are over repeated saves, and a plain
// one is written plain, as a file of several columns is.
TEST_F(WriterLimits, OneColumnFilesStayTheSameOverSaves) {
    struct Case {
        std::string bytes, cell, written;
    };
    const Case cases[] = {{"//INF space=',' stop='$' \n3\n", "3", "3\r\n"},
                          {"x\ny\n", "x", "x\r\ny\r\n"},
                          {"3$\n", "3$", "3$\r\n"}};
    for (const Case& c : cases) {
        writeBytes(path("0.txt"), c.bytes);
        for (int round = 1; round <= 3; ++round) {
            auto doc = load(path(std::to_string(round - 1) + ".txt"));
            ASSERT_STREQ(doc->getTable()->cellText(0, 0), c.cell.c_str()) << c.bytes << " round " << round;
            doc->save(path(std::to_string(round) + ".txt"));
            EXPECT_EQ(readBytes(path(std::to_string(round) + ".txt")), c.written)
                << c.bytes << " round " << round;
        }
    }
}

// A first line that the reader would take for an info line gets an info line before it; without a "*"
// in its first line a file is read without marks, and reads back as it is.
TEST_F(WriterLimits, HeaderlessFilesReadBackWithTheirInfoLineWhereItIsNeeded) {
    // A first line that the reader would take for an info line gets an info line before it.
    const Rows infoLike[] = {{{"KNN", "5", "7", "9"}, {"a", "1", "2", "3"}}, {{"1", "xFSM"}, {"2", "y"}}};
    for (const Rows& rows : infoLike) {
        auto info = plainDocument(path("i.txt"), rows, ",");
        info->setFormat(mFormat("//", "*", "$", ",", "", 1, 1, 1));
        info->save(path("i.txt"));
        EXPECT_EQ(readBytes(path("i.txt")).substr(0, 5), "//INF");
        EXPECT_EQ(cellsOf(*load(path("i.txt"))->getTable()), rows);
    }

    // Without a "*" in its first line the file is read without marks: it reads back as it is.
    auto fine = plainDocument(path("f.txt"), {{"a", "b$"}, {"c*", "d"}}, ",");
    fine->save(path("f.txt"));
    EXPECT_TRUE(fine->saveWarnings().empty());
    EXPECT_EQ(readBytes(path("f.txt")), "a,b$\nc*,d\n");
    EXPECT_EQ(cellsOf(*load(path("f.txt"))->getTable()), (Rows{{"a", "b$"}, {"c*", "d"}}));
}
