// Saving a training document and its test document together: every file (the training file's ".names"
// file among them) or none.
#include "dataset/SaveDocuments.h"

#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "core/Messages.h"
#include "core/TextMessage.h"

namespace fs = std::filesystem;

namespace {

// Builds a document from the rows and gives it the C4.5 preset's format. isTest goes to
// preset.apply, so each document gets the options for its role in the pair.
std::unique_ptr<mApp> c45(const Rows& rows, bool isTest) {
    auto doc = dataset(rows);
    const NamedFormat& preset = namedFormat(FormatType::C45);
    doc->setFormat(preset.format());
    doc->setOption(preset.apply(doc->getOption(), isTest));
    return doc;
}

// Each test gets a fresh scratch folder, a two-row training document and a one-row test document.
class SaveDocuments : public ::testing::Test {
  protected:
    ScratchDir scratch;
    std::unique_ptr<mApp> training = c45({{"a", "x", "p"}, {"b", "y", "q"}}, false);
    std::unique_ptr<mApp> test = c45({{"b", "x", "q"}}, true);
};

}  // namespace

// savePair also writes a ".names" file named after the training file's stem; it begins with the
// training classes "p, q.". Every written line ends with "\r\n".
TEST_F(SaveDocuments, PairWritesBothFilesAndTheNamesFile) {
    savePair(*training, scratch.path("a.data"), *test, scratch.path("a.test"));
    EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"a.data", "a.names", "a.test"}));
    EXPECT_EQ(scratch.read("a.data"), "a,x,p\r\nb,y,q\r\n");
    EXPECT_EQ(scratch.read("a.test"), "b,x,q\r\n");
    EXPECT_EQ(scratch.read("a.names").substr(0, 7), "p, q.\r\n");
}

// A folder standing at the test file's path makes that write fail. The message names the path and
// the cause. The training and names files still hold their old bytes, and no new entry appears.
TEST_F(SaveDocuments, AFailingTestFileLeavesTheTrainingFilesAsTheyWere) {
    ScratchDir::writeBytes(scratch.path("a.data"), "old data");
    ScratchDir::writeBytes(scratch.path("a.names"), "old names");
    fs::create_directory(scratch.folder() / "a.test");
    try {
        savePair(*training, scratch.path("a.data"), *test, scratch.path("a.test"));
        FAIL() << "no message";
    } catch (const TextMessage& e) {
        EXPECT_EQ(e.text(),
                  txt::kWriteFailed + " " + scratch.path("a.test") + ": " + txt::kCauseFolderInTheWay);
    }
    EXPECT_EQ(scratch.read("a.data"), "old data");
    EXPECT_EQ(scratch.read("a.names"), "old names");
    EXPECT_EQ(scratch.entries(), (std::vector<std::string>{"a.data", "a.names", "a.test"}));
}

// A document built from a name alone has no data, so savePair throws kNothingToSave and the folder
// stays empty.
TEST_F(SaveDocuments, ATestDocumentWithoutDataWritesNothing) {
    mApp empty("a.test");
    try {
        savePair(*training, scratch.path("a.data"), empty, scratch.path("a.test"));
        FAIL() << "no message";
    } catch (const TextMessage& e) {
        EXPECT_EQ(e.text(), txt::kNothingToSave);
    }
    EXPECT_TRUE(scratch.entries().empty());
}
