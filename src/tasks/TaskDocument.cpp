/*
 * DocRef takes the window's guard, main window, dataset and priority when it is made. Every later
 * use of the window goes through withWindow, which runs on the user-interface thread only while
 * the guard lives.
 */
#include "tasks/TaskDocument.h"

#include <thread>

#include "dataset/ChangeStep.h"

DocRef::DocRef(TaskDocument* document)
    : guard_(document ? document->object() : nullptr),
      main_(document ? document->mainWindow() : nullptr),
      doc_(document),
      data_(document ? document->dataset() : nullptr),
      priority_(document ? document->priority() : TaskPriority::Normal) {}

bool DocRef::withWindow(const std::function<void(TaskDocument&)>& work) const {
    if (!doc_) return false;
    // The result of runOnUi is the answer, so exists is just an empty withWindow.
    return runOnUi(guard_, [&] { work(*doc_); });
}

bool DocRef::exists() const {
    return withWindow([](TaskDocument&) {});
}

bool DocRef::markBusyWhenIdle(std::chrono::milliseconds poll) const {
    for (;;) {
        bool marked = false;
        // A busy document returns with marked false, and the worker sleeps and polls again, with
        // no time limit.
        if (!withWindow([&](TaskDocument& d) {
                if (d.isBusy()) return;
                d.handleMessage(Msg::Busy, long(BusyParam::Busy), 0);
                marked = true;
            }))
            return false;
        if (marked) return true;
        std::this_thread::sleep_for(poll);
    }
}

void DocRef::record(std::unique_ptr<ChangeStep> step) const {
    withWindow([&](TaskDocument& d) { d.recordChange(std::move(step)); });
}

void DocRef::unlinkChange(std::uint64_t link) const {
    withWindow([&](TaskDocument& d) { d.unlinkChange(link); });
}
