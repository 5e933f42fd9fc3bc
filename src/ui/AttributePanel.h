#pragma once
// AttributePanel: the dockable panel "Atrybuty" beside the documents. It lists the active document's
// columns (number, name where the table has names, whether the column is the class column or flagged
// continuous, distinct values, missing values, and for numbers minimum, maximum, mean and standard
// deviation) and shows the selected column's distribution below, split by class. It follows the active
// document and every change of its data, undo included; the figures are computed on worker threads from
// what the grid shows. Choosing a row selects that column in the grid; moving in the grid chooses the row of
// its current column.
#include <QDockWidget>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

#include "view/AttributeSummary.h"

class QLabel;
class QTableWidget;
class QThreadPool;
class AttributeChart;
class TDokument;

class AttributePanel : public QDockWidget {
    Q_OBJECT
  public:
    // The table's columns, in order.
    enum Column { Number, Name, Kind, Distinct, Missing, Min, Max, Mean, Deviation, Columns };

    explicit AttributePanel(QWidget* parent = nullptr);
    ~AttributePanel() override;

    // Follows a document (nullptr: no document).
    void follow(TDokument* document);

    QTableWidget* table() const { return table_; }
    AttributeChart* chart() const { return chart_; }
    QString headline() const;
    const std::vector<AttributeSummary>& summaries() const { return summaries_; }
    // The figures shown are those of the document as it is now (nothing waits to be computed).
    bool settled() const { return !timer_.isActive() && !running_ && !stale_; }

  signals:
    void summariesShown();

  private:
    struct Result {
        RowClasses classes;
        std::vector<AttributeSummary> summaries;
    };
    void changed();
    void compute();
    void showResult(const Result& result);
    void fillRow(int row, const AttributeSummary& s);
    void rowChosen(int row);
    void followCurrentColumn();

    QPointer<TDokument> document_;
    std::vector<QMetaObject::Connection> links_;
    QLabel* headline_ = nullptr;
    QTableWidget* table_ = nullptr;
    AttributeChart* chart_ = nullptr;
    QTimer timer_;  // gathers the changes of a moment into one computation; waits while the document is busy
    std::unique_ptr<QThreadPool> pool_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    bool running_ = false;
    bool stale_ = false;  // a change came while the figures were computed
    bool following_ = false;
    QString title_;
    RowClasses classes_;
    std::vector<AttributeSummary> summaries_;
};
