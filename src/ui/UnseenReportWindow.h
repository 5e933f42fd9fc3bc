#pragma once
// UnseenReportWindow: the values of a document that the training data never held, after a pair
// transformation or an applied encoding: per column the cells, how many different values and the first of
// them, and what they became. Shown without blocking; it closes itself when closed.
#include <QDialog>

#include "dataset/UnseenValues.h"

class QLabel;
class QTableWidget;

class UnseenReportWindow : public QDialog {
    Q_OBJECT
  public:
    // source: where the training data come from ("pliku uczącym „a.data”", "kodowaniu „k.menc”").
    UnseenReportWindow(const UnseenReport& report, const QString& source, UnseenPolicy policy,
                       QWidget* parent);

    QLabel* heading() const { return heading_; }
    QTableWidget* table() const { return table_; }

  private:
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
};

// The status bar's note of the report: "Wartości nieobecne w danych uczących w pliku t.data: komórek 5,
// kolumn 2".
QString unseenNote(const UnseenReport& report);

// Shows the report in a window of parent (in place of the one shown before) unless it is empty or the
// policy stopped the run; the window shown, or none.
UnseenReportWindow* showUnseenReport(const UnseenReport& report, const QString& source, UnseenPolicy policy,
                                     QWidget* parent);
