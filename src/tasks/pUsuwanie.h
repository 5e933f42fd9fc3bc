#pragma once
// pUsuwanie: Cut and Copy of columns or rows through a small dialog. The dialog is a window of the
// user-interface thread, made for the task by the windows' side; the task's thread waits while it is open,
// and makes the clipboard text of the range each time the dialog confirms one, deleting it as well for a
// Cut (the text of what a Cut deleted goes to the clipboard, as a Copy's does). The document is busy from
// the task's start until the dialog has closed.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "core/Axis.h"
#include "dataset/GridSelection.h"
#include "tasks/Task.h"

class pUsuwanie : public Task {
    Q_OBJECT
  public:
    // Makes and shows the dialog for the task (user-interface thread); the dialog answers through confirm()
    // and closed().
    using DialogMaker = std::function<void(pUsuwanie& task)>;
    // The answer to a confirmed range (user-interface thread): done, or failed with the failure already
    // shown; clipboard holds the text for the clipboard (Windows-1250): what a copy copied or what a cut
    // deleted, none when a cut deleted nothing.
    using Reply = std::function<void(bool done, const std::optional<std::string>& clipboard)>;

    // selection: the range handed over by the command (1-based grid numbers; 0 where it has no cell) and
    // whether the dialog starts with columns or with rows.
    pUsuwanie(bool deleteMode, const RangeProposal& selection, TaskDocument* document,
              DialogMaker makeDialog);

    bool deleteMode() const { return deleteMode_; }
    // The range the dialog starts with: the selection, or every column (row) where it has none.
    const CellRange& range() const { return range_; }
    Axis startAxis() const { return axis_; }

    // User-interface thread: deletes or copies the columns or rows first..last (1-based, either order) on
    // the task's thread, then replies.
    void confirm(int first, int last, Axis axis, Reply reply);
    // User-interface thread: the dialog has closed; the task ends. The dialog calls nothing after this.
    void closed();

  protected:
    void work() override;

  private:
    struct Request {
        bool close = false;
        int first = 0, last = 0;
        Axis axis = Axis::Columns;
        Reply reply;
    };
    void push(Request request);
    Request next();
    void carryOut(const Request& request);

    bool deleteMode_;
    CellRange range_;
    Axis axis_;
    DocRef doc_;
    DialogMaker makeDialog_;
    bool showAtEnd_ = false;  // a deletion was confirmed: the data are shown again once the dialog closed
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
};
