/*
 * Runs the task behind the Cut and Copy dialog. The task thread marks the document busy and has
 * the user-interface thread make the dialog. It then loops over a mutex-guarded queue that
 * confirm() and closed() fill from the user-interface thread. Each confirmed range is copied, and
 * for a Cut also removed as a recorded edit step, then answered through its reply on the
 * user-interface thread. A close request ends the loop; the table is shown again if any deletion
 * was confirmed, and the document is released.
 */
#include "tasks/pUsuwanie.h"

#include <QCoreApplication>

#include "dataset/EditSteps.h"
#include "tasks/mTasks.h"

namespace {

// A document without a table passes 0 columns and 0 rows to wholeTableWhereUnset.
CellRange startingRange(const CellRange& selection, const DocRef& doc) {
    const mDane* table = doc ? doc.data().getTable() : nullptr;
    const int cols = table ? table->cols() : 0, rows = table ? table->rows() : 0;
    return wholeTableWhereUnset(selection, cols, rows);
}

}  // namespace

pUsuwanie::pUsuwanie(bool deleteMode, const RangeProposal& selection, TaskDocument* document,
                     DialogMaker makeDialog)
    : deleteMode_(deleteMode), axis_(selection.axis), doc_(document), makeDialog_(std::move(makeDialog)) {
    range_ = startingRange(selection.range, doc_);
}

void pUsuwanie::work() {
    if (!doc_ || !doc_.markBusy(true)) return;
    doc_.sendMain(Msg::StatusText, long(deleteMode_ ? StatusText::Deleting : StatusText::Copying));
    // The request loop runs only when the dialog was made; without a dialog no close request would
    // come, and next() would wait forever.
    if (doc_.withWindow([&](TaskDocument&) { makeDialog_(*this); })) {
        for (Request request = next(); !request.close; request = next()) carryOut(request);
    }
    if (showAtEnd_) showTable(doc_);
    doc_.markBusy(false);
}

void pUsuwanie::carryOut(const Request& request) {
    std::optional<std::string> clipboard;
    bool removed = false;
    const bool done = runReported(nullptr, [&] {
        std::string text = doc_.data().copyText(request.first, request.last, request.axis);
        if (!deleteMode_) {
            clipboard = std::move(text);
        } else if (auto step = cutStep(doc_.data(), request.first, request.last, request.axis)) {
            doc_.record(std::move(step));
            removed = true;
            clipboard = std::move(text);
        }
    });
    // A confirmed deletion shows the data again, also when it left every row in place.
    if (done && deleteMode_) showAtEnd_ = true;
    if (removed)
        doc_.sendMain(Msg::StatusText, long(StatusText::Deleted), request.axis == Axis::Rows ? 1 : 0);
    // The reply is run on the user-interface thread, as Reply requires, and the task waits until
    // it has run.
    runOnUi(QPointer<QObject>(QCoreApplication::instance()), [&] { request.reply(done, clipboard); });
}

void pUsuwanie::confirm(int first, int last, Axis axis, Reply reply) {
    push(Request{false, first, last, axis, std::move(reply)});
}

void pUsuwanie::closed() {
    push(Request{true, 0, 0, Axis::Columns, {}});
}

void pUsuwanie::push(Request request) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    // Notified after the lock is released, so the woken thread does not have to wait for the lock.
    wake_.notify_one();
}

pUsuwanie::Request pUsuwanie::next() {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wakeups and a request pushed before the task reached this
    // wait.
    wake_.wait(lock, [this] { return !requests_.empty(); });
    Request request = std::move(requests_.front());
    requests_.pop_front();
    return request;
}
