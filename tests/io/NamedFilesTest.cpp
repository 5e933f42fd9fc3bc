// A named table's files: the names line of the KNN, FSM and user-defined layouts (which readers that skip
// comment lines pass over), the C4.5 ".names" file; and the encoding of a file, told apart and kept.
#include <gtest/gtest.h>

#include "../TableFixtures.h"
#include "IoFixtures.h"
#include "core/Messages.h"
#include "dataset/mApp.h"

namespace {

std::unique_ptr<mApp> namedDocument(const std::string& file) {
    auto doc = std::make_unique<mApp>(file);
    doc->setTable(makeTable({{"5.1", "ab", "x"}, {"4.9", "c", "y"}}));
    doc->getTable()->setNames({"sepal length", "text, long", "class"});
    return doc;
}

struct Layout {
    FormatType type;
    std::string expected;  // the file written
};

class NamesLine : public FileTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(NamesLine, IsWrittenAndReadBack) {
    const std::string file = path("n.txt");
    auto doc = namedDocument(file);
    const NamedFormat& preset = namedFormat(GetParam().type);
    doc->setFormat(preset.format());
    doc->setOption(preset.apply(doc->getOption(), false));
    doc->save(file);
    EXPECT_EQ(readBytes(file), GetParam().expected);
    auto back = load(file);
    EXPECT_EQ(back->getTable()->names(), doc->getTable()->names());
    EXPECT_EQ(cellsOf(*back->getTable()), cellsOf(*doc->getTable()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, NamesLine,
                         ::testing::Values(Layout{FormatType::Knn,
                                                  "//KNN klasa='-1' row='2' col='3' \r\n"
                                                  "//names=sepal length,\"text, long\",class\r\n//\r\n"
                                                  "*5.1 ab x$\r\n*4.9 c y$\r\n%*\r\n"},
                                           Layout{FormatType::Fsm,
                                                  "#names=sepal length,\"text, long\",class\r\n"
                                                  "5.1 ab x Etykieta_0\r\n4.9 c y Etykieta_1\r\n"}));

// The ".names" file names the attributes, escaped as C4.5 reads them; the data file stays as it was.
TEST_F(FileTest, C45NamesFileUsesTheNames) {
    const std::string file = path("n.data");
    auto doc = namedDocument(file);
    const NamedFormat& preset = namedFormat(FormatType::C45);
    doc->setFormat(preset.format());
    doc->setOption(preset.apply(doc->getOption(), false));
    doc->save(file);
    EXPECT_EQ(readBytes(path("n.names")),
              "x, y.\r\n\r\nsepal length: continuous.\r\ntext\\, long: discrete2.\r\n");
    EXPECT_EQ(readBytes(file), "5.1,ab,x\r\n4.9,c,y\r\n");
}

// Files without names read and write as they always have: no names line, "cechaN" in the ".names" file.
TEST_F(FileTest, UnnamedTablesWriteNoNames) {
    const std::string file = path("u.d");
    auto doc = std::make_unique<mApp>(file);
    doc->setTable(makeTable({{"1", "2"}}));
    doc->save(file);
    EXPECT_EQ(readBytes(file),
              "//INF space=' ' start='*' stop='$' klasa='-1' row='1' col='2' \r\n//\r\n//\r\n"
              "*1 2$\r\n%*\r\n");
    EXPECT_FALSE(load(file)->getTable()->named());
}

// A names line that does not fit the columns read is passed over.
TEST_F(FileTest, NamesLineOfAnotherWidthIsIgnored) {
    const std::string file = path("w.d");
    writeBytes(file, "//KNN klasa='-1' row='1' col='2' \r\n//names=a,b,c\r\n//\r\n*1 2$\r\n%*\r\n");
    EXPECT_FALSE(load(file)->getTable()->named());
}

struct EncodingCase {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    bool bom;
};

class Encoding : public FileTest, public ::testing::WithParamInterface<EncodingCase> {};

// Told apart on reading, kept on writing: the same bytes come back.
TEST_P(Encoding, IsToldApartAndWrittenBackAsRead) {
    const EncodingCase& c = GetParam();
    const std::string file = path("e.csv");
    writeBytes(file, c.bytes);
    auto doc = load(file);
    EXPECT_EQ(doc->encoding(), c.encoding) << c.what;
    EXPECT_EQ(doc->byteOrderMark(), c.bom) << c.what;
    doc->save(path("out.csv"));
    EXPECT_EQ(readBytes(path("out.csv")), c.bytes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Encoding,
    ::testing::Values(EncodingCase{"UTF-8 letters", "imi\xC4\x99,wiek\r\n\xC5\xBC\xC3\xB3\xC5\x82w,3\r\n",
                                   TextEncoding::Utf8, false},
                      EncodingCase{"Windows-1250 letters", "imi\xEA,wiek\r\n\xBF\xF3\xB3w,3\r\n",
                                   TextEncoding::Cp1250, false},
                      EncodingCase{"ASCII", "a,b\r\n1,2\r\n", TextEncoding::Cp1250, false},
                      EncodingCase{"a byte-order mark",
                                   "\xEF\xBB\xBF"
                                   "a,b\r\n1,2\r\n",
                                   TextEncoding::Utf8, true},
                      EncodingCase{"mostly UTF-8 but one Windows-1250 byte", "\xC5\xBC,b\r\n\xBF,2\r\n",
                                   TextEncoding::Cp1250, false}));

// Another encoding on request: converted, or refused naming the first cell that it cannot hold (nothing
// changes, nothing is written as "?").
TEST_F(FileTest, ConversionToAnotherEncoding) {
    const std::string file = path("c.csv");
    writeBytes(file, "n\xC4\x85me,b\r\n\xC5\xBC,x\r\n\xE4\xB8\xAD,\xC5\x82\r\n");
    auto doc = std::make_unique<mApp>(file);
    doc->load(file, {InputLayout::Auto, HeaderRow::Yes, EncodingChoice::Auto});
    ASSERT_EQ(doc->encoding(), TextEncoding::Utf8);
    const std::string text = message([&] { doc->convertEncoding(TextEncoding::Cp1250); });
    EXPECT_EQ(text, txt::kReadBackCellRow + "2" + txt::kReadBackCellColumn + "1" + txt::kEncodingLetter +
                        "U+4E2D" + txt::kEncodingCannot + "cp1250");
    EXPECT_EQ(doc->encoding(), TextEncoding::Utf8);
    EXPECT_EQ(doc->getTable()->text(1, 0), "\xE4\xB8\xAD");
    doc->getTable()->setCell(1, 0, "z");
    doc->convertEncoding(TextEncoding::Cp1250);
    doc->save(path("out.csv"));
    EXPECT_EQ(readBytes(path("out.csv")), "n\xB9me,b\r\n\xBF,x\r\nz,\xB3\r\n");
    doc->convertEncoding(TextEncoding::Utf8);
    EXPECT_EQ(doc->getTable()->name(0), "n\xC4\x85me");
}

}  // namespace

namespace {

// A file without a header is looked at for an info line in its first line: names holding its words, or a
// line break, are not written there; the user is told, and the data read back as they were.
TEST_F(FileTest, NamesThatCannotStandInTheNamesLineAreLeftOut) {
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"KNN score", "x"}, std::vector<std::string>{"two\nlines", "x"}}) {
        const std::string file = path("n.test");
        auto doc = std::make_unique<mApp>(file);
        doc->setTable(makeTable({{"1", "2"}, {"3", "4"}}));
        doc->getTable()->setNames(names);
        const NamedFormat& preset = namedFormat(FormatType::Fsm);
        doc->setFormat(preset.format());
        doc->setOption(preset.apply(doc->getOption(), true));
        doc->save(file);
        EXPECT_EQ(doc->saveWarnings(), std::vector<std::string>{txt::kNamesNotCarried});
        EXPECT_EQ(readBytes(file), "1 2\r\n3 4\r\n");
    }
}

}  // namespace
