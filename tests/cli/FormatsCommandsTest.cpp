// The batch tool's CSV, ARFF and encoding options: reading told how, writing in another layout or encoding,
// and refusals that leave no file behind.
#include "BatchFixtures.h"

namespace {

// Adds nothing to BatchTest; the write, run, read, path and errors helpers used below come from
// it.
class FormatsCommands : public BatchTest {};

TEST_F(FormatsCommands, HeaderRowAndCsvAndArffOutput) {
    // The input separates cells with ';' and quotes the cell "c;d", so the reader must honour the
    // quotes and not split it into two cells.
    write("in.txt", "len;kind\n1.5;a b\n2;\"c;d\"\n");
    ASSERT_EQ(run("convert --header-row yes --format arff in.txt -o out.arff"), 0) << errors();
    // In ARFF the numeric column len becomes numeric, and kind becomes a nominal set: 'a b' is
    // quoted for its space, while c;d stays bare.
    EXPECT_EQ(read(path("out.arff")),
              "@relation out\n\n@attribute len numeric\n@attribute kind {'a b',c;d}\n\n@data\n"
              "1.5,'a b'\n2,c;d\n");
    ASSERT_EQ(run("convert --format csv out.arff -o back.csv"), 0) << errors();
    // Back in CSV the separator is ',' with CRLF line ends, and only the cell holding ';' is
    // quoted.
    EXPECT_EQ(read(path("back.csv")), "len,kind\r\n1.5,a b\r\n2,\"c;d\"\r\n");
    std::string out;
    // With --header-row no the names line counts as data, giving 3 rows (names plus two) and no
    // names.
    ASSERT_EQ(run("info --header-row no back.csv", &out), 0);
    EXPECT_NE(out.find("rows: 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("names: none\n"), std::string::npos) << out;
    // Without the option the first line of back.csv is taken as the column names.
    ASSERT_EQ(run("info back.csv", &out), 0);
    EXPECT_NE(out.find("names: 'len' 'kind'\n"), std::string::npos) << out;
}

// A CSV document stays one through transformations that make a new table; its new columns are named.
TEST_F(FormatsCommands, TransformedCsvIsWrittenAsCsvWithTheNewNames) {
    write("w.csv", "outlook,temp,play\r\nsunny,85,no\r\nrain,70,yes\r\n");
    // The expected output shows outlook split into one 0/1 column per value (sunny gives 1,0; rain
    // gives 0,1), temp kept, and play recoded as 1 and 2.
    ASSERT_EQ(run("type1 --mode 3 --continuous 2 w.csv -o one.csv"), 0) << errors();
    EXPECT_EQ(read(path("one.csv")), "outlook=sunny,outlook=rain,temp,play\r\n1,0,85,1\r\n0,1,70,2\r\n");
    // PCA keeps the class column play as a nominal set of its codes beside the single component
    // PC1.
    ASSERT_EQ(run("pca --components 1 one.csv -o pc.arff --format arff"), 0) << errors();
    EXPECT_NE(read(path("pc.arff")).find("@attribute PC1 numeric\n@attribute play {1,2}\n"),
              std::string::npos)
        << read(path("pc.arff"));
}

TEST_F(FormatsCommands, EncodingsAreToldKeptAndConverted) {
    write("u.csv", "imi\xC4\x99,n\r\n\xC5\xBC\xC3\xB3\xC5\x82w,1\r\n\xE4\xB8\xAD,2\r\n");
    std::string out;
    ASSERT_EQ(run("info u.csv", &out), 0);
    // With no --encoding the tool reports utf-8 for this file and shows the names decoded.
    EXPECT_NE(out.find("encoding: utf-8\nnames: 'imi\xC4\x99' 'n'\n"), std::string::npos) << out;
    ASSERT_EQ(run("info --encoding cp1250 u.csv", &out), 0);
    EXPECT_NE(out.find("encoding: cp1250\n"), std::string::npos) << out;
    ASSERT_EQ(run("convert u.csv -o same.csv"), 0) << errors();
    // Converting without --output-encoding copies the input bytes unchanged.
    EXPECT_EQ(read(path("same.csv")), read(path("u.csv")));
    // The third row holds a letter that Windows-1250 lacks: refused, naming the cell; no file written.
    EXPECT_EQ(run("convert --output-encoding cp1250 u.csv -o cp.csv"), 1);
    // Rows are counted from the first data row, so the third line of the file is row 2, and its
    // first cell is column 1.
    EXPECT_NE(errors().find("wierszu 2, kolumnie 1 zawiera znak U+4E2D"), std::string::npos) << errors();
    EXPECT_FALSE(std::filesystem::exists(path("cp.csv")));
    // Deleting row 2 removes the only cell Windows-1250 cannot hold, so the same conversion now
    // succeeds with each letter written as one byte.
    ASSERT_EQ(run("delete --rows 2 --output-encoding cp1250 u.csv -o cp.csv"), 0) << errors();
    EXPECT_EQ(read(path("cp.csv")), "imi\xEA,n\r\n\xBF\xF3\xB3w,1\r\n");
}

TEST_F(FormatsCommands, BadInputIsRefusedWithoutOutput) {
    write("bad.arff", "@relation r\n@attribute a {x}\n@data\nx\ny\n");
    EXPECT_EQ(run("convert bad.arff -o out.d"), 1);
    EXPECT_NE(errors().find("wiersz 5"), std::string::npos) << errors();
    write("bad.csv", "a,b\n1,\"2\n");
    EXPECT_EQ(run("convert bad.csv -o out.d"), 1);
    EXPECT_NE(errors().find("wiersz 2"), std::string::npos) << errors();
    // Neither failed run above created out.d.
    EXPECT_FALSE(std::filesystem::exists(path("out.d")));
    // An option value outside its allowed set is a usage error, exit 2, unlike the data errors
    // above, which exit 1.
    EXPECT_EQ(run("convert --header-row maybe bad.csv -o out.d"), 2);
    EXPECT_EQ(run("convert --encoding latin1 bad.csv -o out.d"), 2);
}

TEST_F(FormatsCommands, HelpNamesTheOptions) {
    std::string out;
    ASSERT_EQ(run("--help", &out), 0);
    // Each option appears in the help text together with its allowed values.
    for (const char* option : {"--header-row yes|no|auto", "--encoding auto|utf-8|cp1250",
                               "--format knn|fsm|c45|csv|arff", "--output-encoding utf-8|cp1250"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

}  // namespace
