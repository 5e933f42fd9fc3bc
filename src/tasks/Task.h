#pragma once
// The task base: one worker thread per operation, started at the document's priority, deleted when its
// work ends. And pProgress, the companion that moves a document's progress bar from the dataset's counters.
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "core/TextMessage.h"
#include "tasks/TaskDocument.h"

class Task : public QThread {
    Q_OBJECT
  public:
    // Starts the thread at the thread priority of the document's priority; the task deletes itself.
    void launch(TaskPriority documentPriority);

  protected:
    void run() final;
    virtual void work() = 0;
};

class pProgress {
  public:
    // Starts at once, on a thread of the given priority.
    pProgress(const DocRef& document, QThread::Priority priority);
    pProgress(const pProgress&) = delete;
    pProgress& operator=(const pProgress&) = delete;
    ~pProgress();  // tells it to stop and waits for its end

    // Tells it to stop: it fills the bar and ends.
    void stop();

  private:
    void loop();
    bool sleepFor(int ms);  // false when told to stop meanwhile
    bool waitForMaximum();
    void finish();

    DocRef doc_;
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopRequested_ = false;
    bool running_ = false;
    int lastPos_ = 0;
    int step_ = 0;
};

// Runs an operation of a document, reporting a failure with a beep and a "Błąd" box after stopping the
// progress task. Texts of data operations are Windows-1250; other exceptions show their own text.
void reportFailure(pProgress* progress, const std::string& text);

// A save the user has to confirm (SaveRefused: cells that will not read back the same, a read-only
// target): the question names the problem and offers "Zapisz mimo to" or "Anuluj". True to go ahead.
bool confirmSave(const std::string& cp1250Text);

// Runs a save, save(force), as runReported does; a save refused for the user's word asks for it and, when
// given, runs again forced. False when the save failed or the user cancelled it.
template <typename Save>
bool runSave(pProgress* progress, Save&& save);

template <typename Work>
bool runReported(pProgress* progress, Work&& work) {
    try {
        work();
        return true;
    } catch (const TextMessage& e) {
        reportFailure(progress, e.text());
    } catch (const std::exception& e) {
        reportFailure(progress, e.what());
    }
    return false;
}

template <typename Save>
bool runSave(pProgress* progress, Save&& save) {
    std::string refused;
    const bool saved = runReported(progress, [&] {
        try {
            save(false);
        } catch (const SaveRefused& e) {
            refused = e.text();
        }
    });
    if (!saved) return false;
    if (refused.empty()) return true;
    return confirmSave(refused) && runReported(progress, [&] { save(true); });
}
