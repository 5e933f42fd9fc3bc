#pragma once
// One change of a document's data made on a worker thread, so that the windows stay responsive however
// large the table: the task waits until the document is idle and marks it busy, makes the change, records
// its step, marks the document idle and shows the data again. A failure is shown in a "Błąd" box.
#include <functional>
#include <memory>

#include "tasks/Task.h"

class ChangeStep;

class DataChangeTask : public Task {
    Q_OBJECT
  public:
    // The change: makes it on the dataset and hands back its step (none when the data stayed).
    using Change = std::function<std::unique_ptr<ChangeStep>(mApp&)>;
    // Told on the user-interface thread once the change has run (and did not fail), before the show.
    using Done = std::function<void(TaskDocument&)>;
    DataChangeTask(TaskDocument* document, Change change, Done done = {});

  protected:
    void work() override;

  private:
    DocRef doc_;
    Change change_;
    Done done_;
};
