#pragma once
// TAnalizaForm: the statistics window of a document ("Prosta analiza danych"). A grid of per-class figures
// (cases, missing values, the chosen feature's mean and variance, the distinct values of every feature)
// and the chart of the chosen feature's distribution, as bars of every class or as the turning pie of one
// class. The figures are counted on a worker while the window is already up; the document stays busy until
// the window has closed.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/TextEncoding.h"

class QAction;
class QProgressBar;
class QTableWidget;
class QTimer;
class StatisticsChart;
class StatisticsSheet;
class TaskDocument;

class TAnalizaForm : public QWidget {
    Q_OBJECT
  public:
    enum class ChartKind { Bar = 0, Pie = 1 };

    // The document's "Statystyka" command: marks the document busy, opens the window (application modal)
    // and starts counting. Nothing while the document is busy.
    static TAnalizaForm* openFor(TaskDocument* document);
    ~TAnalizaForm() override;

    bool counting() const { return counting_; }
    const StatisticsSheet* sheet() const { return sheet_.get(); }
    QTableWidget* grid() const { return grid_; }
    StatisticsChart* chart() const { return chart_; }
    ChartKind chartKind() const { return kind_; }
    // The pie is being turned (only while the window is shown and not minimised).
    bool turning() const;
    QAction* barAction() const { return bar_; }
    QAction* pieAction() const { return pie_; }

  signals:
    // The window has closed and the document is released.
    void finished();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit TAnalizaForm(TaskDocument* document);
    void buildMenu();
    void counted(std::shared_ptr<StatisticsSheet> sheet);
    void fillGrid();
    void fitGrid();
    // The double click: the grid's current column chosen as the feature, its figures and its chart.
    void showCurrentFeature();
    void setKind(ChartKind kind);
    void turnWhileSeen();
    void release();

    QPointer<QObject> document_;                    // the document's window
    TextEncoding encoding_ = TextEncoding::Cp1250;  // of the document's texts
    std::shared_ptr<StatisticsSheet> sheet_;
    ChartKind kind_ = ChartKind::Bar;
    bool counting_ = true;
    bool closed_ = false;

    QTableWidget* grid_ = nullptr;
    StatisticsChart* chart_ = nullptr;
    QProgressBar* countingBar_ = nullptr;
    QTimer* timer_ = nullptr;
    QAction* bar_ = nullptr;
    QAction* pie_ = nullptr;
};
