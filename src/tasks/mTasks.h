#pragma once
// The tasks that move data between files, the dataset object and the grid.
#include <string>

#include "io/ReadOptions.h"
#include "tasks/Task.h"

// Loads a file into the document's dataset, read as the options say. The caller marks the document busy
// before starting it, so that a show task started right after it waits for the data. A CSV or ARFF file
// that its reader refuses leaves no document: the window closes after the message.
class pRead : public Task {
    Q_OBJECT
  public:
    pRead(std::string fileName, TaskDocument* document, const ReadOptions& options = {});

  protected:
    void work() override;

  private:
    std::string fileName_;
    ReadOptions options_;
    DocRef doc_;
};

// Saves the document's dataset into a file.
class pWrite : public Task {
    Q_OBJECT
  public:
    pWrite(std::string fileName, TaskDocument* document);

  protected:
    void work() override;

  private:
    std::string fileName_;
    DocRef doc_;
};

// Saves the training and the test document of a pair, each into its file: both files or neither.
class pWritePair : public Task {
    Q_OBJECT
  public:
    pWritePair(std::string trainingFile, TaskDocument* training, std::string testFile, TaskDocument* test);

  protected:
    void work() override;

  private:
    std::string trainingFile_, testFile_;
    DocRef training_, test_;
};

// Waits until the document is idle, then shows its table in the grid (showTable).
class pShow : public Task {
    Q_OBJECT
  public:
    explicit pShow(TaskDocument* document);

  protected:
    void work() override;

  private:
    DocRef doc_;
};

// The grid fill of a document that the calling task holds busy: the status texts "Wyświetlam dane " and
// "Dane wyświetlone " around it, the progress bar, and the snapshot of its table, built on the task's
// thread and handed to the grid.
void showTable(const DocRef& doc);

// The texts of Msg::StatusText, by their numbers.
enum class StatusText : long {
    Showing = 0,
    Shown = 1,
    Deleting = 2,
    Deleted = 3,  // lParam: non-zero for a row, 0 for a column
    Replacing = 4,
    Pca = 5,
    Combination = 6,
    Copying = 7,
    Unchanged = 8,  // lParam: unchangedParam()
};

// Which documents a transformation left as they were (StatusText::Unchanged).
enum class UnchangedScope : long { Document = 0, Training = 1, Test = 2, Pair = 3 };
// The lParam of StatusText::Unchanged: the transformation's type (1 or 2) and the scope.
inline long unchangedParam(int type, UnchangedScope scope) {
    return type + 10 * long(scope);
}
