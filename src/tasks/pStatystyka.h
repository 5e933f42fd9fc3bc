#pragma once
// pStatystyka: counts the statistics of a document's data on a worker thread, so that the windows stay
// usable while a large table is counted. Whoever starts it keeps the document busy until it reports; the
// task only reads the document.
#include <memory>

#include "tasks/Task.h"

class StatisticsSheet;

class pStatystyka : public Task {
    Q_OBJECT
  public:
    explicit pStatystyka(TaskDocument* document);

  signals:
    // The counted sheet, its first feature chosen; null after a failure, which has been reported.
    void counted(std::shared_ptr<StatisticsSheet> sheet);

  protected:
    void work() override;

  private:
    DocRef doc_;
};
