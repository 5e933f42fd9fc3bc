/*
 * Holds the document busy around one change, records the step the change returns, releases the
 * document, calls done only after a change that did not fail, then shows the data again.
 */
#include "tasks/DataChangeTask.h"

#include "dataset/ChangeStep.h"

DataChangeTask::DataChangeTask(TaskDocument* document, Change change, Done done)
    : doc_(document), change_(std::move(change)), done_(std::move(done)) {}

void DataChangeTask::work() {
    if (!doc_ || !doc_.markBusyWhenIdle(std::chrono::milliseconds(100))) return;
    std::unique_ptr<ChangeStep> step;
    const bool ran = runReported(nullptr, [&] { step = change_(doc_.data()); });
    if (step) doc_.record(std::move(step));
    // Released before done and the show, which both go to the user-interface thread after it.
    doc_.markBusy(false);
    if (ran && done_) doc_.withWindow(done_);
    doc_.withWindow([](TaskDocument& d) { d.showData(); });
}
