#include "tasks/DataChangeTask.h"

#include <thread>

#include "dataset/ChangeStep.h"

bool markBusyWhenIdle(const DocRef& doc) {
    for (;;) {
        bool marked = false;
        if (!doc.withWindow([&](TaskDocument& d) {
                if (d.isBusy()) return;
                d.handleMessage(Msg::Busy, long(BusyParam::Busy), 0);
                marked = true;
            }))
            return false;
        if (marked) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

DataChangeTask::DataChangeTask(TaskDocument* document, Change change)
    : doc_(document), change_(std::move(change)) {}

void DataChangeTask::work() {
    if (!doc_ || !markBusyWhenIdle(doc_)) return;
    std::unique_ptr<ChangeStep> step;
    runReported(nullptr, [&] { step = change_(doc_.data()); });
    if (step) doc_.record(std::move(step));
    doc_.markBusy(false);
    doc_.withWindow([](TaskDocument& d) { d.showData(); });
}
