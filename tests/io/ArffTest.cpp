// ARFF files: what the reader takes (types, quoted names and values, comments, missing and sparse values),
// what it refuses (naming the line), and the round trip through the writer.
#include <gtest/gtest.h>

#include "../TableFixtures.h"
#include "IoFixtures.h"
#include "core/Messages.h"
#include "dataset/mApp.h"

namespace {

// Each line exercises one reader rule: quoted names in either quote, an escaped quote inside a
// value, comment lines and trailing comments, spaces around a value, `?` for missing, a sparse row
// in braces, and a braced field after a full row of seven values, which the expected rows show is
// not read as an eighth cell.
const char* const kWeather =
    "% the weather data\n"
    "@RELATION weather\n"
    "\n"
    "@attribute outlook {sunny, overcast, 'rainy day'}\n"
    "@attribute 'temp (F)' NUMERIC\n"
    "@attribute humidity real\n"
    "@attribute \"windy?\" {TRUE,FALSE}\n"
    "@attribute note string\n"
    "@attribute day date \"yyyy-MM-dd\"\n"
    "@attribute play {yes,no}\n"
    "@data\n"
    "sunny,85,85,FALSE,'it\\'s hot',2024-01-01,no\n"
    "% a comment between instances\n"
    "'rainy day', 70 , ?,TRUE,\"a, b\",?,yes % and one after\n"
    "{0 overcast, 1 64, 4 'x y', 6 yes}\n"
    "overcast,72,90,TRUE,plain,2024-01-03,yes,{2}\n";

TEST_F(FileTest, ArffReadsTypesNamesValuesAndSparseInstances) {
    const std::string file = path("weather.arff");
    writeBytes(file, kWeather);
    auto doc = load(file);
    const mDane& t = *doc->getTable();
    EXPECT_EQ(t.names(),
              (std::vector<std::string>{"outlook", "temp (F)", "humidity", "windy?", "note", "day", "play"}));
    // In the sparse row, the columns it does not list read as "0", whatever their type; humidity
    // and day both get "0".
    EXPECT_EQ(cellsOf(t), (Rows{{"sunny", "85", "85", "FALSE", "it's hot", "2024-01-01", "no"},
                                {"rainy day", "70", "?", "TRUE", "a, b", "?", "yes"},
                                {"overcast", "64", "0", "TRUE", "x y", "0", "yes"},
                                {"overcast", "72", "90", "TRUE", "plain", "2024-01-03", "yes"}}));
    // Only the NUMERIC and real attributes are flagged continuous; the string and date attributes
    // are not.
    ASSERT_NE(doc->getContinuous(), nullptr);
    EXPECT_EQ(*doc->getContinuous(), (Flags{0, 1, 1, 0, 0, 0, 0}));
    // The class is the last attribute, index 6 of the seven.
    EXPECT_EQ(t.option.classCol, 6);
    EXPECT_EQ(t.option.formatType, FormatType::Arff);
}

// Recognised by its first line too, whatever its name.
TEST_F(FileTest, ArffIsRecognisedByItsRelationLine) {
    const std::string file = path("data.txt");
    // The reader still accepts this file despite the .txt name, CRLF line endings and a leading
    // `%%` comment line.
    writeBytes(file, "%% comment\r\n\r\n@relation r\r\n@attribute a numeric\r\n@data\r\n1\r\n2\r\n");
    auto doc = load(file);
    EXPECT_EQ(cellsOf(*doc->getTable()), (Rows{{"1"}, {"2"}}));
    EXPECT_EQ(doc->getTable()->names(), (std::vector<std::string>{"a"}));
}

// `line` is the 1-based file line the error message must name, and `message` is the text expected
// after it.
struct BadArff {
    const char* what;
    std::string bytes;
    int line;
    std::string message;
};

class ArffRefused : public FileTest, public ::testing::WithParamInterface<BadArff> {};

// Refused with the line named; the document keeps the table it had.
TEST_P(ArffRefused, NamingTheLine) {
    const BadArff& c = GetParam();
    const std::string good = path("good.arff"), bad = path("bad.arff");
    writeBytes(good, "@relation r\n@attribute a numeric\n@data\n7\n");
    writeBytes(bad, c.bytes);
    auto doc = load(good);
    // `message` runs the load and returns the text of what it throws, so a load that does not
    // throw fails both checks below.
    const std::string text = message([&] { doc->load(bad); });
    // ARFF errors reuse the CSV line prefix, so the search is for that prefix, the number, then ":
    // ".
    EXPECT_NE(text.find(txt::kCsvLine + std::to_string(c.line) + ": "), std::string::npos)
        << c.what << ": " << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
    // The refused load must leave the good file's single cell in place.
    EXPECT_EQ(cellsOf(*doc->getTable()), (Rows{{"7"}})) << c.what;
}

const std::string kHead = "@relation r\n@attribute a {x,y}\n@attribute b numeric\n@data\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ArffRefused,
    ::testing::Values(
        BadArff{"undeclared nominal value", kHead + "x,1\n\nz,2\n", 7, txt::kArffUndeclared + "z"},
        BadArff{"too few values", kHead + "x,1\ny\n", 6, txt::kArffValueCount + "1"},
        BadArff{"too many values", kHead + "x,1,2\n", 5, txt::kArffValueCount + "3"},
        BadArff{"unknown type", "@relation r\n@attribute a numeric\n@attribute b weird\n@data\n", 3,
                txt::kArffUnknownType + "weird"},
        BadArff{"relational type", "@relation r\n@attribute a relational\n@data\n", 2, txt::kArffUnknownType},
        BadArff{"quote left open in the data", kHead + "'x,1\n", 5, txt::kArffOpenQuote},
        BadArff{"quote left open in a name", "@relation r\n@attribute 'a numeric\n@data\n", 2,
                txt::kArffOpenQuote},
        BadArff{"sparse index beyond the attributes", kHead + "{5 1}\n", 5, txt::kArffBadIndex}));

// ARFF -> table -> ARFF keeps names, types, values and missing values; Morvel's own table written as ARFF
// declares numbers numeric and the rest nominal in order of first occurrence, the class nominal.
TEST_F(FileTest, ArffRoundTripKeepsNamesTypesValuesAndMissingValues) {
    const std::string file = path("w.arff");
    writeBytes(file,
               "@relation w\n@attribute 'out look' {sunny,'rainy day'}\n@attribute temp numeric\n"
               "@attribute play {yes,no}\n@data\nsunny,85,no\n'rainy day',?,yes\n?,64.5,yes\n");
    auto doc = load(file);
    doc->save(path("again.arff"));
    // The relation is named after the saved file's stem. Blank lines come after it and before
    // @data. play is written {no,yes} because "no" occurs first in the data, not in its declared
    // order.
    EXPECT_EQ(readBytes(path("again.arff")),
              "@relation again\n\n@attribute 'out look' {sunny,'rainy day'}\n@attribute temp numeric\n"
              "@attribute play {no,yes}\n\n@data\nsunny,85,no\n'rainy day',?,yes\n?,64.5,yes\n");
    auto back = load(path("again.arff"));
    // Reading the written file back must give the same cells and names as the first load.
    EXPECT_EQ(cellsOf(*back->getTable()), cellsOf(*doc->getTable()));
    EXPECT_EQ(back->getTable()->names(), doc->getTable()->names());
    EXPECT_EQ(*back->getContinuous(), (Flags{0, 1, 0}));
}

// An unnamed table is written with "cechaN" names; names that repeat are made unique, with a word.
TEST_F(FileTest, ArffNamesAreUniqueAndDefault) {
    // Column 1 holds only numbers and is written numeric. Column 2's empty cell is written as ''
    // and listed among its nominal values.
    mDane t = tableOf({{"1", "a", "b", "k"}, {"2", "", "c", "k"}});
    t.option.formatType = FormatType::Arff;
    t.format = namedFormat(FormatType::Arff).format();
    save(t, path("plain.arff"));
    EXPECT_EQ(readBytes(path("plain.arff")),
              "@relation plain\n\n@attribute cecha1 numeric\n@attribute cecha2 {a,''}\n"
              "@attribute cecha3 {b,c}\n@attribute cecha4 {k}\n\n@data\n1,a,b,k\n2,'',c,k\n");
    // The repeated "x" becomes x_2, so the declared "x_2" becomes x_2_2. The empty name takes the
    // default for its position, cecha3.
    t.setNames({"x", "x", "", "x_2"});
    Progress progress;
    const std::vector<std::string> warnings = writeDataset(path("named.arff"), {t}, progress);
    EXPECT_NE(
        readBytes(path("named.arff"))
            .find(
                "@attribute x numeric\n@attribute x_2 {a,''}\n@attribute cecha3 {b,c}\n@attribute x_2_2 {k}"),
        std::string::npos)
        << readBytes(path("named.arff"));
    // The test expects two warnings from writing these names.
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
