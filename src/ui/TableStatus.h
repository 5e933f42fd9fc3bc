#pragma once
// TableStatus: what the status bar says of the active document's table: its encoding ("UTF-8"), its size
// ("150 × 5") and, for the
// grid's selected block, its size and, over the cells that hold numbers, their count, sum, mean, minimum
// and maximum, as spreadsheets show. A large block is summarised on a worker and shown when ready, so the
// window never waits for it.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

class QLabel;
class QStatusBar;
class NoteLabel;
class TDokument;
struct SelectionFigures;

class TableStatus : public QObject {
    Q_OBJECT
  public:
    // A block of more cells than this is summarised on a worker.
    static constexpr int kInlineCells = 20000;

    TableStatus(QStatusBar* bar, QObject* parent);
    ~TableStatus() override;

    // Follows a document's grid (nullptr: no document).
    void follow(TDokument* document);
    QString sizeText() const;
    QString encodingText() const;
    QString selectionText() const;
    // No summary is being computed.
    bool settled() const { return pending_ == 0 && !timer_.isActive(); }

  signals:
    void selectionSummarized();

  private:
    void showSize();
    void summarize();
    void showFigures(const SelectionFigures& f);

    QPointer<TDokument> document_;
    std::vector<QMetaObject::Connection> links_;
    QLabel* size_ = nullptr;
    QLabel* encoding_ = nullptr;
    NoteLabel* selection_ = nullptr;
    QTimer timer_;  // gathers the many changes of a mouse drag into one summary
    std::shared_ptr<std::atomic<bool>> cancel_;
    int pending_ = 0;
};
