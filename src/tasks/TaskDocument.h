#pragma once
// What a task needs of a document window. Tasks hold a document through DocRef and reach it only on the
// user-interface thread, after checking that the window still exists.
#include <QPointer>
#include <memory>

#include "tasks/WindowMessages.h"

class mApp;
class GridSnapshot;
class QProgressBar;

class TaskDocument : public MessageTarget {
  public:
    // User-interface thread only.
    virtual QObject* object() = 0;
    virtual QObject* mainWindow() const = 0;
    virtual std::shared_ptr<mApp> dataset() const = 0;
    virtual bool isBusy() const = 0;
    virtual int priority() const = 0;
    virtual QProgressBar* progressBar() = 0;
    virtual void showData() = 0;
    // The grid fill: shows the snapshot and sets the column widths.
    virtual void showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) = 0;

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
    int priority() const { return priority_; }

    // Runs work with the window on the user-interface thread; false when the window is gone.
    bool withWindow(const std::function<void(TaskDocument&)>& work) const;
    bool exists() const;
    long send(Msg msg, long wParam, long lParam = 0) const {
        return sendMessage(guard_, msg, wParam, lParam);
    }
    long sendMain(Msg msg, long wParam, long lParam = 0) const {
        return sendMessage(main_, msg, wParam, lParam);
    }

  private:
    QPointer<QObject> guard_;
    QPointer<QObject> main_;
    TaskDocument* doc_ = nullptr;
    std::shared_ptr<mApp> data_;
    int priority_ = 1;
};
