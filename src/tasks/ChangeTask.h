#pragma once
// ChangeTask: the one task that changes documents' data. It runs step functions of the change recipe
// (docs/architecture.md) on a worker thread, so that the windows stay responsive however large the table.
// For each change in turn it waits until its documents are idle and marks them busy, runs the change with
// their progress bars, records its steps, shows the result in their grids and marks them idle again. A
// failure is shown in a "Błąd" box, and a change that failed half way keeps its step (the data stay as the
// operation left them). The steps of one task share a link: undo takes them back together (a step that
// turns out to be the task's only one is its document's own).
//
//     (new ChangeTask(document, [=](mApp& data) { return standardizeStep(data, ...); }))->launch(priority);
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pca/PcaTask.h"
#include "tasks/Task.h"
#include "tasks/mTasks.h"

class ChangeStep;

// What a change of one or two documents made at once hands back: a step for each document it changed and
// the messages to show afterwards (their titles "Błąd" or "Ostrzeżenie").
struct ChangeSteps {
    std::unique_ptr<ChangeStep> first;
    std::unique_ptr<ChangeStep> second;
    std::vector<TaskMessage> messages;
};

class ChangeTask : public Task {
    Q_OBJECT
  public:
    // A change of one document: makes it on the dataset and hands back its step (none when the data stayed).
    using Change = std::function<std::unique_ptr<ChangeStep>(mApp&)>;
    // A change of two documents at once, both busy meanwhile (the PCA of a pair); the second may be none.
    using JointChange = std::function<ChangeSteps(mApp& first, mApp* second)>;

    ChangeTask(TaskDocument* document, Change change);
    ChangeTask(TaskDocument* first, TaskDocument* second, JointChange change);

    // Then another document's change, once the documents before are shown and idle again (the test document
    // of a pair after its training document).
    ChangeTask* then(TaskDocument* document, Change change);
    // A status text sent to the main window before the first document is marked busy.
    ChangeTask* announce(StatusText text);
    // The caller has marked the documents of the first change busy (the PCA dialog does when it starts).
    ChangeTask* markedBusy();
    // Which changes left their documents as they were (no step, no failure; one flag a change, in order),
    // told on the task's thread once every change has run, when any did. Such documents are not shown
    // again: their progress bars empty as after a show.
    using UnchangedNote = std::function<void(const std::vector<bool>& unchanged)>;
    ChangeTask* whenUnchanged(UnchangedNote note);
    // Told with the first document's window once every change has run and is shown (what a change found,
    // for the status bar).
    using Done = std::function<void(TaskDocument&)>;
    ChangeTask* afterwards(Done done);

  protected:
    void work() override;

  private:
    struct Leg {
        DocRef first, second;
        JointChange change;
    };
    bool seize(const Leg& leg) const;
    ChangeSteps run(const Leg& leg, bool& failed) const;
    void record(const DocRef& doc, std::unique_ptr<ChangeStep> step);
    void finishLegs(const std::vector<bool>& unchanged);

    std::vector<Leg> legs_;
    std::optional<StatusText> announce_;
    bool markedBusy_ = false;
    Done done_;
    std::uint64_t link_ = 0;
    std::vector<const DocRef*> linked_;  // the documents given a step with the link
    UnchangedNote unchangedNote_;
};
