// move, sort, clear and paste-block through morvel-batch: the bytes of the desktop's step on the same file;
// and document state files (.mdoc) read and written by any command.
#include <filesystem>
#include <functional>

#include "BatchFixtures.h"
#include "dataset/BlockSteps.h"
#include "dataset/EditSteps.h"

namespace {

class GridCommands : public BatchTest {
  protected:
    // The bytes Save writes of the sample after the step.
    // The bytes Save writes of the file after the step (confirmed where it asks first).
    std::string stepped(const std::string& file, const std::function<void(mApp&)>& step) {
        mApp doc(sample(file));
        doc.load(sample(file));
        step(doc);
        doc.save(path("expected.data"), true);
        return read(path("expected.data"));
    }
};

}  // namespace

TEST_F(GridCommands, EachCommandMakesTheDesktopsStep) {
    write("block.txt", "u\t\tw\r\nx\ty\tz");
    const struct {
        const char* args;
        const char* file;
        std::function<void(mApp&)> step;
    } cases[] = {
        {"move --column 1 --to 4", "iris.d", [](mApp& d) { moveStep(d, Axis::Columns, 0, 3); }},
        {"move --row 100 --to 1", "iris.d", [](mApp& d) { moveStep(d, Axis::Rows, 99, 0); }},
        {"sort --column 3", "iris.d", [](mApp& d) { sortStep(d, 2, SortOrder::Ascending); }},
        {"sort --column 1 --order descending", "weather_nominal.d",
         [](mApp& d) { sortStep(d, 0, SortOrder::Descending); }},
        {"clear --rows 3-1 --columns 2-9", "weather_nominal.d",
         [](mApp& d) {
             clearBlockStep(d, CellBlock{2, 3, 9, 1});
         }},
        {"paste-block --from block.txt --row 4 --column 2", "weather_nominal.d",
         [](mApp& d) { pasteBlockStep(d, "u\t\tw\r\nx\ty\tz", 3, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ASSERT_EQ(run(std::string(c.args) + " '" + sample(c.file) + "' -o out.data"), 0) << errors();
        EXPECT_EQ(read(path("out.data")), stepped(c.file, c.step));
    }
}

TEST_F(GridCommands, WrongPlacesAreRefused) {
    const std::string iris = " '" + sample("iris.d") + "' -o out.data";
    EXPECT_EQ(run("move --column 6 --to 1" + iris), 2);
    EXPECT_NE(errors().find("--column takes a column from 1 to 5"), std::string::npos) << errors();
    EXPECT_EQ(run("move --column 1" + iris), 2);
    EXPECT_EQ(run("sort --column 0" + iris), 2);
    EXPECT_EQ(run("sort --column 1 --order up" + iris), 2);
    EXPECT_EQ(run("clear --rows 1-2" + iris), 2);
    write("wide.txt", "1\t2\t3\t4\t5\t6");
    EXPECT_EQ(run("paste-block --from wide.txt --row 1 --column 1" + iris), 1);
    EXPECT_NE(errors().find("Błąd: "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path("out.data")));
}

// A document state file passes the document between commands as it stands, what its layout could not
// carry too: cells holding the separator, empty cells, the missing mark and the flags the commands set.
TEST_F(GridCommands, StateFilesCarryWhatTheLayoutCannot) {
    const std::string iris = sample("iris.d");
    ASSERT_EQ(run("cell --row 1 --column 5 --text 'dwa słowa' '" + iris + "' -o a.mdoc"), 0) << errors();
    ASSERT_EQ(run("convert --missing brak --continuous 1,3 a.mdoc -o b.mdoc"), 0) << errors();
    ASSERT_EQ(run("clear --rows 2-2 --columns 1-2 b.mdoc -o c.mdoc"), 0) << errors();
    // The cell holding the separator does not read back the same from the dataset: written when told.
    EXPECT_EQ(run("convert c.mdoc -o out.data"), 1);
    EXPECT_NE(errors().find("--force"), std::string::npos) << errors();
    ASSERT_EQ(run("convert --force c.mdoc -o out.data"), 0) << errors();
    const std::string expected = stepped("iris.d", [](mApp& d) {
        cellStep(d, 0, 4, "dwa słowa");
        mOption o = d.getOption();
        o.missingMark = "brak";
        d.setOption(o);
        d.setContinuous(Flags{1, 0, 1, 0, 1});
        clearBlockStep(d, CellBlock{1, 2, 2, 2});
    });
    EXPECT_EQ(read(path("out.data")), expected);
    std::string info;
    ASSERT_EQ(run("info c.mdoc", &info), 0);
    EXPECT_NE(info.find("missing mark: 'brak'"), std::string::npos) << info;
    EXPECT_NE(info.find("continuous: 1 0 1 0 1"), std::string::npos) << info;
    // A state file that is not one is refused, and nothing is written.
    write("bad.mdoc", "morvel-document\t2\n");
    EXPECT_EQ(run("convert bad.mdoc -o bad.data"), 1);
    EXPECT_NE(errors().find("Plik stanu dokumentu bad.mdoc ma wersję 2"), std::string::npos) << errors();
    EXPECT_FALSE(std::filesystem::exists(path("bad.data")));
}
