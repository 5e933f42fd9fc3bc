// The document state file: a document read back from it is the document written, in every cell, name,
// setting, flag and the encoding; what does not fit is refused with the line that says so.
#include <gtest/gtest.h>

#include <string>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "core/TextMessage.h"
#include "core/cp1250.h"
#include "dataset/ChangeStep.h"
#include "dataset/DocumentStateFile.h"
#include "io/FileBatch.h"

namespace {

// A document with everything a state can hold: cells never assigned, empty cells, texts with tabs, line
// ends and backslashes (and one that reads like the unassigned mark), a class column in the middle, names
// on some columns, flags, a format far from the defaults.
std::unique_ptr<mApp> oddDocument() {
    auto doc = makeDoc("a,,c|\\N,e\tf,g\\h|i\r\nj,k,#l", 1);
    mDane& t = *doc->getTable();
    t.column(2).unset(1);
    t.setNames({"pierwsza", "", "trzecia\tz tabem"});
    t.format = mFormat("#", "", "]", ";", "", 0, 0, 1);
    t.option.missingMark = "brak";
    t.option.labelPos = LabelPosition::After;
    t.option.labelPrefix = "W ";
    t.option.formatType = FormatType::Csv;
    t.option.writeHeader = 0;
    doc->setContinuous(Flags{0, 1, 1});
    doc->setEncoding(TextEncoding::Utf8, true);
    return doc;
}

void expectSame(const mApp& a, const mApp& b) {
    EXPECT_TRUE(sameSettings(DocumentSettings::of(a), DocumentSettings::of(b)));
    const mDane &x = *a.getTable(), &y = *b.getTable();
    ASSERT_EQ(x.rows(), y.rows());
    ASSERT_EQ(x.cols(), y.cols());
    EXPECT_EQ(x.option.rows, y.option.rows);
    EXPECT_EQ(x.names(), y.names());
    for (int r = 0; r < x.rows(); ++r)
        for (int c = 0; c < x.cols(); ++c) {
            EXPECT_EQ(x.assigned(r, c), y.assigned(r, c)) << r << "," << c;
            EXPECT_EQ(x.text(r, c), y.text(r, c)) << r << "," << c;
        }
}

}  // namespace

TEST(DocumentStateFile, ReadBackIsTheDocumentWritten) {
    ScratchDir dir;
    auto plain = makeDoc("1,2,x|3,4,y");
    auto unflagged = makeDoc("1,2,x|3,4,y");
    unflagged->getTable()->option.classCol = -1;
    for (mApp* doc : {oddDocument().release(), plain.release(), unflagged.release()}) {
        std::unique_ptr<mApp> own(doc);
        const std::string file = dir.path("stan.mdoc");
        FileBatch batch;
        stageDocumentState(batch, file, *doc);
        batch.commit();
        mApp back("inny");
        loadDocumentState(file, back);
        expectSame(*doc, back);
        EXPECT_EQ(back.getContinuous() != nullptr, doc->getContinuous() != nullptr);
        // Saved as a dataset, both give the same bytes.
        if (doc->getOption().formatType != FormatType::Csv) {
            doc->save(dir.path("a.data"));
            back.save(dir.path("b.data"));
            EXPECT_EQ(dir.read("a.data"), dir.read("b.data"));
        }
    }
}

TEST(DocumentStateFile, FilesThatDoNotFitAreRefused) {
    const std::string good = documentStateText(*makeDoc("1,2|3,4"));
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"not a state file", "morvel-encoding\t1\n", "nie jest plikiem stanu"},
        {"another version", edited("morvel-document\t1", "morvel-document\t7"), "wersj"},
        {"cut short", good.substr(0, good.size() - 8), "niepe"},
        {"a row of three fields", edited("1\t2\n", "1\t2\t5\n"), "wiersz 12"},
        {"a bad escape", edited("1\t2\n", "1\\q\t2\n"), "wiersz 12"},
        {"an unknown layout", edited("layout\tuser", "layout\tszablon"), "wiersz 6"},
        {"flags of another count", edited("continuous", "continuous\t1"), "wiersz 9"},
        {"a class column past the last", edited("class-column\t2", "class-column\t3"), "wiersz 7"},
        {"rows past the end", edited("size\t2", "size\t3"), "wiersz 14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = makeDoc("x|y");
        try {
            parseDocumentState(c.text, "stan.mdoc", *doc);
            ADD_FAILURE() << "read";
        } catch (const TextMessage& e) {
            EXPECT_NE(e.text().find(W("Plik stanu dokumentu stan.mdoc")), std::string::npos) << e.text();
            EXPECT_NE(e.text().find(W(c.says)), std::string::npos) << e.text();
        }
        EXPECT_EQ(cellLine(*doc), "x|y");  // the document stays as it was
    }
}
