#include "tasks/DataChangeTask.h"

#include "dataset/ChangeStep.h"

DataChangeTask::DataChangeTask(TaskDocument* document, Change change)
    : doc_(document), change_(std::move(change)) {}

void DataChangeTask::work() {
    if (!doc_ || !doc_.markBusyWhenIdle(std::chrono::milliseconds(100))) return;
    std::unique_ptr<ChangeStep> step;
    runReported(nullptr, [&] { step = change_(doc_.data()); });
    if (step) doc_.record(std::move(step));
    doc_.markBusy(false);
    doc_.withWindow([](TaskDocument& d) { d.showData(); });
}
