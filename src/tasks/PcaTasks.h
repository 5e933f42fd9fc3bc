#pragma once
// The PCA task (pPCATask) and the linear-combination task (pPCAKombinacja) on a main document and, for a
// pair, its test document. The PCA dialog marks both documents busy before starting a task; the task
// replaces the tables, records each change, shows its messages and then makes both documents idle again.
#include <string>

#include "pca/mPCAOption.h"
#include "tasks/Task.h"

struct PcaChanges;

class PcaTaskBase : public Task {
    Q_OBJECT
  public:
    PcaTaskBase(TaskDocument* main, TaskDocument* second);

  protected:
    // Runs the work, keeps its changes, shows its messages and releases the documents.
    template <typename Work>
    void finishWith(Work work);

    DocRef main_;
    DocRef second_;
};

class pPCATask : public PcaTaskBase {
    Q_OBJECT
  public:
    pPCATask(const mPCAOption& options, TaskDocument* main, TaskDocument* second);

  protected:
    void work() override;

  private:
    mPCAOption options_;
};

class pPCAKombinacja : public PcaTaskBase {
    Q_OBJECT
  public:
    // vectorsFile: the file of eigenvectors, one per row (a local file name).
    pPCAKombinacja(std::string vectorsFile, TaskDocument* main, TaskDocument* second);

  protected:
    void work() override;

  private:
    std::string vectorsFile_;
};
