// The core's work as the desktop runs it: on a worker thread while the progress display polls the
// document's counters from another thread, the documents handed to the user-interface thread in between.
// Run under the thread sanitizer by ./test (build/tsan): no data race may be reported.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "ThreadRoles.h"
#include "dataset/BlockSteps.h"
#include "dataset/PairTransform.h"

namespace {

// A symbolic training or test file of rows x 6 columns, the class last.
std::string writeSample(const ScratchDir& dir, const std::string& name, int rows, int seed) {
    const std::string path = dir.path(name);
    std::ofstream out(path, std::ios::binary);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 5; ++c) out << "v" << c << "_" << (r * (c + 3) + seed) % (4 + c) << ",";
        out << "k" << (r + seed) % 3 << "\n";
    }
    return path;
}

// Each test in a folder of its own: the tests run in parallel processes.
class WorkerThreads : public ::testing::Test {
  protected:
    ScratchDir scratch_;
    std::string trainingFile_ = writeSample(scratch_, "train.data", 20000, 1);
    std::string testFile_ = writeSample(scratch_, "test.data", 5000, 2);
    std::string savedFile_ = scratch_.path("saved.data");
};

TEST_F(WorkerThreads, LoadAndSaveWhileTheProgressIsPolled) {
    mApp doc(trainingFile_);
    int polled = 0;
    {
        ProgressPoller poller(doc);
        std::thread([&] { doc.load(trainingFile_); }).join();
        polled = poller.highest();
    }
    ASSERT_EQ(doc.getTable()->rows(), 20000);
    EXPECT_LE(polled, doc.progressMax.load());
    {
        ProgressPoller poller(doc);
        std::thread([&] { doc.save(savedFile_); }).join();
    }
    mApp back(savedFile_);
    back.load(savedFile_);
    EXPECT_EQ(cellsOf(back), cellsOf(doc));
}

// The pair run as the desktop's change task runs it: for each document in turn, the document is marked busy
// on the user-interface thread and a progress display starts; its step is made, the display stops, and the
// user-interface thread shows the document's table. The result is the one of the same run on one thread.
TEST_F(WorkerThreads, PairRunWithItsStepsOnAWorker) {
    const TransformSettings runs[] = {TransformSettings::type1(Type1Mode::Binary, 0),
                                      TransformSettings::type1(Type1Mode::GlobalNumbering, 0),
                                      TransformSettings::type2(Type2Procedure::Vectors, true),
                                      TransformSettings::type2(Type2Procedure::Matrix, false)};
    for (const TransformSettings& s : runs) {
        mApp training(trainingFile_), test(testFile_);
        training.load(trainingFile_);
        test.load(testFile_);
        mApp trainingAlone(training), testAlone(test);
        transformPair(trainingAlone, testAlone, s);

        UiThread ui;
        std::map<const mApp*, Rows> shown;
        std::map<const mApp*, bool> busy;
        std::thread([&] {
            PairTransform pair(s);
            for (mApp* doc : {&training, &test}) {
                ui.call([&] { busy[doc] = true; });
                std::optional<ProgressPoller> progress(*doc);
                std::unique_ptr<ChangeStep> step =
                    doc == &training ? pair.trainingStep(*doc) : pair.testStep(*doc);
                progress.reset();
                ui.call([&] {
                    busy[doc] = false;
                    if (step) shown[doc] = cellsOf(*doc);
                });
            }
        }).join();

        const std::string run = std::to_string(int(s.kind)) + "/" + std::to_string(int(s.mode)) + "/" +
                                std::to_string(int(s.procedure));
        EXPECT_EQ(shown[&training], cellsOf(trainingAlone)) << run;
        EXPECT_EQ(shown[&test], cellsOf(testAlone)) << run;
        EXPECT_FALSE(busy[&training]) << run;
        EXPECT_FALSE(busy[&test]) << run;
    }
}

}  // namespace

// A sort of a large table with its columns shared among four threads, and its undo.
TEST(SortThreads, LargeTablesShareTheirColumnsAmongThreads) {
    const int rows = 60000, cols = 20;  // 1.2 million cells
    auto doc = std::make_unique<mApp>("big.data");
    auto table = std::make_unique<mDane>(rows, cols);
    for (int c = 1; c < cols; ++c) table->column(c).preferPlain();
    for (int r = 0; r < rows; ++r) {
        table->setText(r, 0, "k" + std::to_string(r * 7919 % 13));
        for (int c = 1; c < cols; ++c) table->setText(r, c, std::to_string(r) + "." + std::to_string(c));
    }
    doc->setTable(std::move(table));
    doc->setThreads(4);
    const Rows before = cellsOf(*doc);
    std::unique_ptr<ChangeStep> step;
    std::thread([&] { step = sortStep(*doc, 0, SortOrder::Descending); }).join();
    ASSERT_TRUE(step);
    const mDane& t = *doc->getTable();
    for (int r = 1; r < rows; ++r) {
        ASSERT_GE(t.text(r - 1, 0), t.text(r, 0)) << r;  // one letter and one or two digits: no tie of order
        const int a = std::stoi(std::string(t.text(r - 1, 1))), b = std::stoi(std::string(t.text(r, 1)));
        if (t.text(r - 1, 0) == t.text(r, 0)) {
            ASSERT_LT(a, b) << "stable, row " << r;
        }
        for (int c = 2; c < cols; ++c) ASSERT_EQ(std::stoi(std::string(t.text(r, c))), b) << "whole rows";
    }
    step->swap(*doc);
    EXPECT_EQ(cellsOf(*doc), before);
}
