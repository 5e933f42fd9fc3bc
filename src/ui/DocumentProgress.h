#pragma once
// The progress bar along the bottom of a document window: driven by the tasks' progress display (from the
// dataset's counters) and by the Progress message of the show and write tasks, which arms it with the
// table's rows, steps it a row at a time, fills it, and empties it again a second after it was filled.
#include <QProgressBar>

#include "tasks/TaskDocument.h"

class QTimer;

class DocumentProgress : public QProgressBar, public ProgressDisplay {
    Q_OBJECT
  public:
    explicit DocumentProgress(QWidget* parent = nullptr);

    // The Progress message: arms the bar with rows (at least one) when it is not armed; else steps or fills
    // it. True when this message armed it.
    bool message(ProgressParam param, int rows);
    bool armed() const { return armed_; }

    // ---- ProgressDisplay ----
    void start() override;
    void setMaximum(int maximum) override;
    bool advance(int step, bool withinLimit) override;
    bool full() const override;
    void fill() override;
    void showShare(double share) override;

  private:
    QTimer* timer_ = nullptr;
    bool armed_ = false;
};
