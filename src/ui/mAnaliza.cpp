/*
 * Runs the statistics window. openFor marks the document busy, shows the window and starts a
 * pStatystyka worker, whose counted signal delivers the sheet to fill the grid and chart. The grid
 * shows the sheet without its header row and column. Double click or Enter picks the feature, and
 * the menu switches between bars and a pie that a timer turns only while visible. Closing delays
 * the document's release until counting has ended.
 */
#include "ui/mAnaliza.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dataset/StatisticsSheet.h"
#include "dataset/mApp.h"
#include "tasks/TextCodec.h"
#include "tasks/pStatystyka.h"
#include "ui/StatisticsChart.h"
#include "ui/WindowRole.h"

namespace {

constexpr int kTurnEveryMs = 30;
constexpr int kFigureColumnWidth = 64;   // the class names and the four figures
constexpr int kFeatureColumnWidth = 32;  // at least

// The grid shows the sheet without its header row and column: grid cell (r, c) is sheet cell (r+1, c+1).
constexpr int kFirstFigureColumns = StatisticsSheet::kFirstFeature - 1;

char decimalPoint() {
    const QString point = QLocale().decimalPoint();
    // Uses the locale's decimal point when it is one ASCII character, e.g. ',' for a locale that
    // writes "1,5", and '.' otherwise, because the sheet takes the point as a single char.
    return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}

}  // namespace

TAnalizaForm* TAnalizaForm::openFor(TaskDocument* document) {
    // Refuses a null document, one already busy, or one with no data loaded; nothing is marked
    // busy then.
    if (!document || document->isBusy() || !document->dataset()) return nullptr;
    // The main window stays as it is: the statistics window is modal above it.
    sendMessage(document->object(), Msg::Busy, BusyParam::Busy);
    auto* form = new TAnalizaForm(document);
    form->show();
    form->raise();
    form->activateWindow();
    auto* task = new pStatystyka(document);
    // The form is the connection's context, so Qt drops a sheet that arrives after the form has
    // been deleted.
    connect(task, &pStatystyka::counted, form, &TAnalizaForm::counted);
    task->launch(document->priority());
    return form;
}

TAnalizaForm::TAnalizaForm(TaskDocument* document) : document_(document->object()) {
    announceAsWindow(this);  // before anything asks a screen reader's view of the window
    setWindowFlag(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);  // the main window stays the program
    setWindowTitle(QStringLiteral("Prosta analiza danych"));
    setAccessibleName(windowTitle());
    if (auto* window = qobject_cast<QWidget*>(document->object())) setWindowIcon(window->windowIcon());
    setProperty("helpPage", QStringLiteral("statistics.html"));
    resize(760, 600);

    auto* box = new QGroupBox(this);
    box->setAccessibleName(windowTitle());
    grid_ = new QTableWidget(box);
    grid_->setAccessibleName(QStringLiteral("Statystyka klas"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->setCornerButtonEnabled(false);
    grid_->verticalHeader()->setMinimumWidth(kFigureColumnWidth);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { showCurrentFeature(); });
    chart_ = new StatisticsChart(box);
    encoding_ = document->dataset()->encoding();
    chart_->setEncoding(encoding_);
    countingBar_ = new QProgressBar(box);
    // A 0..0 range makes the bar show busy motion instead of a percentage; counted() hides it.
    countingBar_->setRange(0, 0);
    countingBar_->setFixedHeight(12);
    countingBar_->setTextVisible(false);
    countingBar_->setAccessibleName(QStringLiteral("Liczenie statystyki"));
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(grid_);
    inner->addWidget(chart_, 1);
    inner->addWidget(countingBar_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(box);
    buildMenu();
    setTabOrder(grid_, chart_);
    setCursor(Qt::BusyCursor);

    timer_ = new QTimer(this);
    timer_->setInterval(kTurnEveryMs);
    connect(timer_, &QTimer::timeout, chart_, &StatisticsChart::rotate);
}

TAnalizaForm::~TAnalizaForm() = default;

void TAnalizaForm::buildMenu() {
    auto* bar = new QMenuBar(this);
    QMenu* options = bar->addMenu(QStringLiteral("&Opcje"));
    bar_ = options->addAction(QStringLiteral("Wykres &słupkowy"));
    pie_ = options->addAction(QStringLiteral("Wykres &kołowy"));
    bar_->setObjectName(QStringLiteral("Typ1"));
    pie_->setObjectName(QStringLiteral("Typ2"));
    for (QAction* a : {bar_, pie_}) a->setCheckable(true);
    bar_->setChecked(true);
    connect(bar_, &QAction::triggered, this, [this] { setKind(ChartKind::Bar); });
    connect(pie_, &QAction::triggered, this, [this] { setKind(ChartKind::Pie); });
    layout()->setMenuBar(bar);
}

void TAnalizaForm::counted(std::shared_ptr<StatisticsSheet> sheet) {
    // Cleared first, so any close from here on releases the document itself.
    counting_ = false;
    countingBar_->hide();
    unsetCursor();
    if (closed_) {
        // The window was closed while the worker ran; closeEvent left the document busy, so it is
        // released here.
        release();
        return;
    }
    if (!sheet || sheet->empty()) {
        // An empty or missing sheet closes the window; counting_ is already false, so closeEvent
        // releases the document.
        close();
        return;
    }
    sheet_ = std::move(sheet);
    fillGrid();
    const int first = sheet_->gridColumn(sheet_->firstFeature());
    // Grid columns are one less than sheet columns: a first feature at sheet column 5 becomes grid
    // column 4, and 0 is used when the result would not be positive.
    grid_->setCurrentCell(0, first > 0 ? first - 1 : 0);
    grid_->setFocus();
    // With no chosen feature the grid is shown but no chart is drawn.
    if (sheet_->feature() < 0) return;
    // The pie starts on the first class row.
    if (kind_ == ChartKind::Bar)
        chart_->showBars(*sheet_);
    else
        chart_->showPie(*sheet_, 0);
}

void TAnalizaForm::fillGrid() {
    const StatisticsSheet& s = *sheet_;
    const char point = decimalPoint();
    // Sheet row 0 and column 0 are headers, hence one fewer row and column in the grid.
    grid_->setRowCount(s.rows() - 1);
    grid_->setColumnCount(s.columns() - 1);
    QStringList columns, rows;
    for (int c = 1; c < s.columns(); ++c)
        columns << (s.dataColumn(c) >= 0 ? featureCaption(s, s.dataColumn(c), encoding_)
                                         : fromCp1250(s.text(0, c)));
    for (int r = 1; r < s.rows(); ++r) rows << classCaption(s, r - 1, encoding_);
    grid_->setHorizontalHeaderLabels(columns);
    grid_->setVerticalHeaderLabels(rows);
    for (int r = 1; r < s.rows(); ++r) {
        for (int c = 1; c < s.columns(); ++c) {
            auto* item = new QTableWidgetItem(fromCp1250(s.text(r, c, point)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r - 1, c - 1, item);
        }
    }
    grid_->resizeColumnsToContents();
    for (int c = 0; c < grid_->columnCount(); ++c) {
        // The first kFirstFigureColumns columns are widened to at least 64 pixels and feature
        // columns to at least 32; wider columns keep their fitted width.
        const int least = c < kFirstFigureColumns ? kFigureColumnWidth : kFeatureColumnWidth;
        if (grid_->columnWidth(c) < least) grid_->setColumnWidth(c, least);
    }
    fitGrid();
}

void TAnalizaForm::showCurrentFeature() {
    if (!sheet_) return;
    // Grid column 0 is sheet column 1; a column that is not a feature gives a negative number, and
    // then nothing changes, as when chooseFeature refuses.
    const int feature = sheet_->dataColumn(grid_->currentColumn() + 1);
    if (feature < 0 || !sheet_->chooseFeature(feature)) return;
    const char point = decimalPoint();
    for (int r = 1; r < sheet_->rows(); ++r)
        for (int c : {3, 4}) grid_->item(r - 1, c - 1)->setText(fromCp1250(sheet_->text(r, c, point)));
    for (int c : {2, 3}) grid_->resizeColumnToContents(c);
    // The pie follows the current row's class, or the first class when no row is current
    // (currentRow is -1).
    if (kind_ == ChartKind::Bar)
        chart_->showBars(*sheet_);
    else
        chart_->showPie(*sheet_, std::max(grid_->currentRow(), 0));
}

void TAnalizaForm::setKind(ChartKind kind) {
    kind_ = kind;
    bar_->setChecked(kind == ChartKind::Bar);
    pie_->setChecked(kind == ChartKind::Pie);
    // Switching to the pie starts the timer only if the window is visible and not minimised;
    // switching to bars stops it.
    turnWhileSeen();
    showCurrentFeature();
}

// The pie turns only while someone can see it: not while the window is hidden or minimised.
void TAnalizaForm::turnWhileSeen() {
    if (kind_ == ChartKind::Pie && !closed_ && isVisible() && !isMinimized())
        timer_->start();
    else
        timer_->stop();
}

bool TAnalizaForm::turning() const {
    return timer_->isActive();
}

void TAnalizaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    turnWhileSeen();
}

void TAnalizaForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    turnWhileSeen();
}

void TAnalizaForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) turnWhileSeen();
}

void TAnalizaForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid's height depends on the window's, so it is refitted on each resize.
    fitGrid();
}

// Half the window less 60 pixels, or less when the classes take less; the chart takes the rest.
void TAnalizaForm::fitGrid() {
    const QHeaderView* columns = grid_->horizontalHeader();
    const QHeaderView* rows = grid_->verticalHeader();
    const int frame = 2 * grid_->frameWidth();
    // The full height is the header, every row and the frame, plus a horizontal scroll bar's
    // height when the columns and row header are wider than the grid.
    const int needed = columns->sizeHint().height() + rows->length() + frame +
                       (columns->length() + rows->width() + frame > grid_->width()
                            ? grid_->horizontalScrollBar()->sizeHint().height()
                            : 0);
    const int least = columns->sizeHint().height() + rows->defaultSectionSize() + frame;
    // E.g. a 600-pixel window caps the grid at 240: needing 150 it gets 150, and with rows needing
    // 500 it gets 240. It never gets less than the header plus one row.
    grid_->setFixedHeight(std::max(std::min(height() / 2 - 60, needed), least));
}

bool TAnalizaForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Escape:
                // Escape pressed in the grid closes the window instead of going to the table;
                // Enter and Return act like a double click.
                close();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                showCurrentFeature();
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TAnalizaForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TAnalizaForm::closeEvent(QCloseEvent* event) {
    // The close is always accepted; any close after the first one only returns.
    event->accept();
    if (closed_) return;
    closed_ = true;
    timer_->stop();
    if (sheet_) {
        chart_->clear();
        sheet_.reset();
    }
    // The document stays busy while the worker still reads it.
    if (!counting_) release();
}

void TAnalizaForm::release() {
    // Tells the document's window it is idle, then deletes this window later from the event loop.
    sendMessage(document_, Msg::Busy, long(BusyParam::Idle), 0);
    emit finished();
    deleteLater();
}
