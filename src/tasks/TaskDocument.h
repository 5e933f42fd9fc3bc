#pragma once
// What a task needs of a document window. Tasks hold a document through DocRef and reach it only on the
// user-interface thread, after checking that the window still exists.
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tasks/WindowMessages.h"
#include "view/GridSnapshot.h"

class mApp;
class ChangeStep;

// A document's progress bar, as the tasks drive it.
class ProgressDisplay {
  public:
    virtual void start() = 0;  // empty
    virtual void setMaximum(int maximum) = 0;
    // Advances by step while that stays below the maximum and withinLimit holds (the counter's maximum is at
    // least its position); otherwise fills the bar. False once the bar is full.
    virtual bool advance(int step, bool withinLimit) = 0;
    virtual bool full() const = 0;
    virtual void fill() = 0;
    // At least the given share (0 ... 1) of the bar, as a show goes on.
    virtual void showShare(double share) = 0;

  protected:
    ~ProgressDisplay() = default;
};

class TaskDocument : public MessageTarget {
  public:
    // User-interface thread only.
    virtual QObject* object() = 0;
    virtual QObject* mainWindow() const = 0;
    virtual std::shared_ptr<mApp> dataset() const = 0;
    virtual bool isBusy() const = 0;
    virtual TaskPriority priority() const = 0;
    virtual void showData() = 0;
    // The grid fill: shows the snapshot and sets the column widths.
    virtual void showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) = 0;
    // The advances of the characters in the grid's font, by which the show task picks each column's widest
    // texts.
    virtual CharWidths charWidths() const = 0;
    // A change a task made to the dataset, kept so that it can be taken back.
    virtual void recordChange(std::unique_ptr<ChangeStep> step) = 0;
    // The step linked to the partner's by this link is the document's own: the partner kept none.
    virtual void unlinkChange(std::uint64_t link) = 0;
    // The dataset now holds what the file of its name holds (a save succeeded).
    virtual void markSaved() = 0;
    // What a read or a write had to tell the user (Windows-1250 texts): shown in the status bar.
    virtual void showFileWarnings(const std::vector<std::string>& texts) = 0;
    // A document whose file could not be read, or held no data: closed at once, busy or not, without a
    // question, so that no made-up table is left open.
    virtual void closeUnread() = 0;

    virtual ProgressDisplay& progressDisplay() = 0;

  protected:
    ~TaskDocument() = default;
};

// A document as a task holds it: the window's guard, the window, the dataset it had when the task was
// made (kept alive by the task) and the main window. Made on the user-interface thread.
class DocRef {
  public:
    DocRef() = default;
    explicit DocRef(TaskDocument* document);

    explicit operator bool() const { return doc_ != nullptr; }
    mApp& data() const { return *data_; }
    const std::shared_ptr<mApp>& dataPtr() const { return data_; }
    TaskPriority priority() const { return priority_; }

    // Runs work with the window on the user-interface thread; false when the window is gone.
    bool withWindow(const std::function<void(TaskDocument&)>& work) const;
    bool exists() const;
    long send(Msg msg, long wParam, long lParam = 0) const {
        return sendMessage(guard_, msg, wParam, lParam);
    }
    long sendMain(Msg msg, long wParam, long lParam = 0) const {
        return sendMessage(main_, msg, wParam, lParam);
    }
    // Waits until the document is idle, looking every poll, and marks it busy, in one step on the
    // user-interface thread so that no other task slips in between; false when the window is gone.
    bool markBusyWhenIdle(std::chrono::milliseconds poll) const;
    // WM_BUSY to the document; false when the window is gone.
    bool markBusy(bool busy) const {
        return send(Msg::Busy, long(busy ? BusyParam::Busy : BusyParam::Idle)) != 0;
    }
    void progress(ProgressParam p) const { send(Msg::Progress, long(p)); }
    // Hands a change to the document's history (on the user-interface thread).
    void record(std::unique_ptr<ChangeStep> step) const;
    void unlinkChange(std::uint64_t link) const;

  private:
    QPointer<QObject> guard_;
    QPointer<QObject> main_;
    TaskDocument* doc_ = nullptr;
    std::shared_ptr<mApp> data_;
    TaskPriority priority_ = TaskPriority::Normal;
};
