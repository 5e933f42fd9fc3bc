/*
 * Runs each task's work on a thread of its own and offers the question and failure helpers, whose
 * boxes run on the user-interface thread while the worker waits. pProgress polls the dataset's
 * progressPos and progressMax from a second thread and drives the document's bar through
 * withWindow. stop() sets a flag under the mutex and wakes any sleep, so the loop fills the bar,
 * resets the counters and ends.
 */
#include "tasks/Task.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "dataset/mApp.h"
#include "tasks/TextCodec.h"

void Task::launch(TaskPriority documentPriority) {
    // Deletion is queued once run returns, so the caller must not use the task after launch.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start(threadPriority(documentPriority));
}

void Task::run() {
    work();
}

bool confirmSave(const std::string& cp1250Text) {
    bool confirmed = false;
    runOnUi(QPointer<QObject>(QCoreApplication::instance()), [&] {
        QApplication::beep();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Ostrzeżenie"),
                        fromCp1250(cp1250Text) + QStringLiteral(".\n\nZapisać plik mimo to?"),
                        QMessageBox::NoButton, QApplication::activeWindow());
        QPushButton* save = box.addButton(QStringLiteral("Zapisz mimo to"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        // Only the save button confirms; Escape, closing the box or Anuluj leave confirmed false.
        confirmed = box.clickedButton() == save;
    });
    return confirmed;
}

void reportFailure(pProgress* progress, const std::string& text) {
    if (progress) progress->stop();
    reportError(text);
}

// ---- pProgress ----

pProgress::pProgress(const DocRef& document, QThread::Priority priority) : doc_(document) {
    // The destructor waits on this thread, so the object outlives the loop that uses it.
    thread_.reset(QThread::create([this] { loop(); }));
    thread_->start(priority);
}

pProgress::~pProgress() {
    stop();
    thread_->wait();
}

void pProgress::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_all();
}

bool pProgress::sleepFor(int ms) {
    std::unique_lock lock(mutex_);
    // The predicate skips the wait when a stop is already asked; true only when the whole time
    // passed without one.
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopRequested_; });
}

bool pProgress::waitForMaximum() {
    while (doc_.data().progressMax.load() == 0) {
        if (!sleepFor(250) || !doc_.exists()) return false;
    }
    return true;
}

void pProgress::loop() {
    // The result is ignored: after an early stop the bar is still started, and the loop below then
    // sees the stop and fills it.
    sleepFor(250);
    running_ = true;
    if (!doc_.withWindow([](TaskDocument& d) { d.progressDisplay().start(); })) return;
    if (waitForMaximum()) {
        const int maximum = doc_.data().progressMax.load();
        if (!doc_.withWindow([&](TaskDocument& d) { d.progressDisplay().setMaximum(maximum); })) return;
    }
    while (running_) {
        bool stopNow = false;
        {
            std::lock_guard lock(mutex_);
            stopNow = stopRequested_;
        }
        if (stopNow) {
            finish();
            return;
        }
        const int pos = doc_.data().progressPos.load();
        // Moves only when the position grew: with lastPos_ 30 and pos 40, step_ becomes 10 and
        // lastPos_ 40.
        if (unsigned(pos) > unsigned(lastPos_)) {
            step_ = pos - lastPos_;
            lastPos_ = pos;
            const bool alive = doc_.withWindow([&](TaskDocument& d) {
                // advance returning false means the bar is full; the loop then ends and finish
                // resets the counters without filling.
                if (!d.progressDisplay().advance(step_, doc_.data().progressMax.load() >= lastPos_))
                    running_ = false;
            });
            if (!alive) return;
            sleepFor(100);
        } else {
            bool full = false;
            if (!doc_.withWindow([&](TaskDocument& d) { full = d.progressDisplay().full(); })) return;
            if (full) break;
            sleepFor(100);
        }
    }
    finish();
}

// Fills the bar when told to stop, and sets the counters back while the window exists.
void pProgress::finish() {
    bool stopped = false;
    {
        std::lock_guard lock(mutex_);
        stopped = stopRequested_;
    }
    // The counters are reset only while the window exists, so a closed window leaves them as they
    // were.
    doc_.withWindow([&](TaskDocument& d) {
        if (stopped) d.progressDisplay().fill();
        doc_.data().progressPos = 0;
        doc_.data().progressMax = 0;
    });
}
