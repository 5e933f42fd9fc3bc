/*
 * Keeps a dock panel of per-column figures in step with one document. follow() connects three of
 * the document's signals to changed(), which restarts a single-shot timer. When the timer fires,
 * compute() reads the dataset's settings on the GUI thread, runs rowClasses and
 * summarizeAttributes on a one-thread pool, and hands the result to showResult(), which fills the
 * table, the headline and the chart. running_, stale_ and a shared cancel flag tie this together:
 * a change during a run marks the figures stale, and a new document or the destructor raises the
 * flag so an old result is dropped. rowChosen() and followCurrentColumn() keep the table row and
 * the grid's current column matched, and following_ stops each one from answering the other.
 */
#include "ui/AttributePanel.h"

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>

#include "dataset/mApp.h"
#include "tasks/Background.h"
#include "tasks/TextCodec.h"
#include "ui/AttributeChart.h"
#include "ui/DocumentGrid.h"
#include "ui/GridModel.h"
#include "ui/mDokument.h"

namespace {

constexpr int kQuietMs = 120;   // the changes of a moment make one computation
constexpr int kMaxThreads = 8;  // of the machine's processors, for the figures of one document

// The headers are in the order of the Column enum, so Number is "Nr" and Deviation is "Odch.
// std.". The loop in the constructor reads both arrays for c below Columns, so each must hold at
// least that many entries in that order.
const char* const kHeaders[] = {"Nr",  "Nazwa", "Rodzaj",  "Różne",     "Braki",
                                "Min", "Maks",  "Średnia", "Odch. std."};
// What the short headers stand for, as their tool tips.
const char* const kHeaderTips[] = {
    "Numer kolumny",
    "Nazwa atrybutu",
    "Kolumna klasy, cecha ciągła albo symboliczna (polecenie „Dyskretne/Ciągłe”)",
    "Liczba różnych wartości (bez znacznika wartości brakującej)",
    "Liczba komórek z wartością brakującą",
    "Najmniejsza liczba",
    "Największa liczba",
    "Średnia liczb",
    "Odchylenie standardowe liczb (z próby)"};

QString number(double value) {
    return QLocale().toString(value, 'g', 6);
}

// The class flag is checked first, so a class column reads "klasa" even when it is also flagged
// continuous.
QString kindOf(const AttributeSummary& s) {
    if (s.isClass) return QStringLiteral("klasa");
    return s.continuous ? QStringLiteral("ciągły") : QStringLiteral("symboliczny");
}

// Items are selectable but carry no ItemIsEditable flag. Numeric columns pass right = true so
// their digits line up.
QTableWidgetItem* item(const QString& text, bool right) {
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (right) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// Collects on the GUI thread everything the background computation needs, so the worker never
// reads mApp. Names are taken only from a named table. Class labels are taken only when classCol
// lies in 0..cols-1, so a classCol of -1 gives none.
AttributeSettings settingsOf(const mApp& data) {
    AttributeSettings s;
    const mOption option = data.getOption();
    s.missingMark = std::string(option.missingMark.view());
    s.classCol = option.classCol;
    if (const Flags* flags = data.getContinuous()) s.flags.assign(flags->begin(), flags->end());
    if (const mDane* table = data.getTable(); table && table->named()) s.names = table->names();
    if (const mDane* table = data.getTable();
        table && option.classCol >= 0 && option.classCol < table->cols())
        s.classNumbers = table->column(option.classCol).classLabels();
    s.encoding = data.encoding();
    return s;
}

}  // namespace

AttributePanel::AttributePanel(QWidget* parent) : QDockWidget(QStringLiteral("Atrybuty"), parent) {
    setObjectName(QStringLiteral("AttributesPanel"));
    setAccessibleName(QStringLiteral("Atrybuty"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 4);
    headline_ = new QLabel(body);
    headline_->setObjectName(QStringLiteral("AttributesHeadline"));
    headline_->setWordWrap(true);
    layout->addWidget(headline_);
    auto* split = new QSplitter(Qt::Vertical, body);
    table_ = new QTableWidget(0, Columns, split);
    table_->setObjectName(QStringLiteral("AttributeTable"));
    table_->setAccessibleName(QStringLiteral("Atrybuty dokumentu"));
    QStringList headers;
    for (const char* h : kHeaders) headers << QString::fromUtf8(h);
    table_->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < Columns; ++c)
        table_->horizontalHeaderItem(c)->setToolTip(QString::fromUtf8(kHeaderTips[c]));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Name stays hidden until showResult finds at least one summary with a name.
    table_->setColumnHidden(Name, true);
    chart_ = new AttributeChart(split);
    chart_->setObjectName(QStringLiteral("AttributeChart"));
    chart_->setMinimumHeight(170);
    table_->setMinimumHeight(90);
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({200, 300});
    layout->addWidget(split, 1);
    setWidget(body);

    pool_ = std::make_unique<QThreadPool>();
    pool_->setMaxThreadCount(1);  // one computation at a time; it shares its columns among threads itself
    timer_.setSingleShot(true);
    timer_.setInterval(kQuietMs);
    connect(&timer_, &QTimer::timeout, this, &AttributePanel::compute);
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { rowChosen(row); });
    // Starts in the empty state, with the "no active document" headline and the timer stopped.
    follow(nullptr);
}

// Raises the flag of any computation still running, then waits for the pool, so no task is left on
// it once the panel's members are destroyed.
AttributePanel::~AttributePanel() {
    if (cancel_) *cancel_ = true;
    pool_->waitForDone();
}

void AttributePanel::follow(TDokument* document) {
    // Following the same non-null document again is a no-op. Following nullptr always clears the
    // panel.
    if (document && document == document_) return;
    for (const QMetaObject::Connection& link : links_) disconnect(link);
    links_.clear();
    document_ = document;
    // A result still on its way belongs to the old document; its callback sees this flag and
    // discards it.
    if (cancel_) *cancel_ = true;
    summaries_.clear();
    classes_ = {};
    table_->setRowCount(0);
    chart_->clear();
    if (!document) {
        title_.clear();
        headline_->setText(QStringLiteral("Brak aktywnego dokumentu"));
        timer_.stop();
        return;
    }
    // Only these three connections are kept in links_, so the next follow() disconnects exactly
    // them and nothing else of the panel.
    links_ = {connect(document->model(), &GridModel::shownChanged, this, &AttributePanel::changed),
              connect(document, &TDokument::historyChanged, this, &AttributePanel::changed),
              connect(document->grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                      &AttributePanel::followCurrentColumn)};
    // The first figures come one quiet interval later, through the same path as any other change.
    changed();
}

QString AttributePanel::headline() const {
    return headline_->text();
}

void AttributePanel::changed() {
    // Each call restarts the timer, so a burst of changes less than 120 ms apart leads to one
    // compute().
    if (running_) stale_ = true;
    timer_.start();
}

void AttributePanel::compute() {
    if (!document_ || !document_->dataset()) return;
    const ShownTable& shown = document_->model()->shown();
    // A task works on the table (its settings are read here) or a new snapshot is on its way: later.
    if (document_->isBusy() || !shown.snapshot()) return timer_.start();
    if (running_) {
        stale_ = true;  // computed again when this one ends
        return;
    }
    // The title is the file name part of the dataset's path, decoded as a local file name.
    title_ = QFile::decodeName(
        QByteArray::fromStdString(std::string(fileNamePart(document_->dataset()->fileName()))));
    headline_->setText(QStringLiteral("%1 · liczę…").arg(title_));
    // A table without cells gets an empty result at once, without going through the pool.
    if (!shown.snapshot()->hasCells()) {
        showResult({});
        return;
    }
    const AttributeSettings settings = settingsOf(*document_->dataset());
    // Each run has its own flag. Raising cancel_ later reaches only the newest run, and an older
    // run keeps its own flag.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    running_ = true;
    stale_ = false;
    // Uses half the ideal thread count, clamped to 1..8. For example, 12 gives 6, 2 gives 1 and 32
    // gives 8.
    const int threads = std::clamp(QThread::idealThreadCount() / 2, 1, kMaxThreads);
    runInBackground<Result>(
        this,
        [table = shown, settings, cancel, threads] {
            Result r;
            r.classes = rowClasses(table, settings);
            r.summaries = summarizeAttributes(table, settings, r.classes, threads, cancel.get());
            return r;
        },
        [this, cancel](const Result& result) {
            // Cleared before the cancel check, so a later compute() is not blocked by a discarded
            // run.
            running_ = false;
            if (*cancel) return;  // another document, or closed
            // A change arrived during the run, so the figures are computed again at once rather
            // than shown out of date.
            if (stale_) {
                stale_ = false;
                return compute();
            }
            showResult(result);
        },
        pool_.get());
}

void AttributePanel::showResult(const Result& result) {
    // The row chosen before the refresh, or 0 if none, is kept. It is clamped to the new count
    // below; for example, row 7 with 5 summaries becomes row 4.
    const int chosen = std::max(table_->currentRow(), 0);
    // classes_ must be set before the rows are filled, because fillRow decodes names with
    // classes_.encoding.
    classes_ = result.classes;
    summaries_ = result.summaries;
    bool named = false;
    for (const AttributeSummary& s : summaries_) named = named || !s.name.empty();
    table_->setColumnHidden(Name, !named);
    // The columns fit their texts once, when all are in (fitting them at each item costs a pass each).
    table_->setUpdatesEnabled(false);
    table_->setRowCount(int(summaries_.size()));
    for (int r = 0; r < int(summaries_.size()); ++r) fillRow(r, summaries_[std::size_t(r)]);
    table_->resizeColumnsToContents();
    table_->setUpdatesEnabled(true);
    const GridSnapshot* snapshot = document_ ? document_->model()->snapshot() : nullptr;
    // The row count shows 0 when the panel has no document or the snapshot has no cells.
    const int rows = snapshot && snapshot->hasCells() ? snapshot->rows() : 0;
    // The class count is 0 when ofRow is empty, even if labels were found.
    headline_->setText(
        QStringLiteral("%1 · atrybuty: %2 · wiersze: %3 · klasy: %4")
            .arg(title_, QLocale().toString(int(summaries_.size())), QLocale().toString(rows),
                 QLocale().toString(int(classes_.ofRow.empty() ? 0 : classes_.labels.size()))));
    if (!summaries_.empty()) {
        // The same row as before; the grid's selection stays as it is.
        following_ = true;
        // following_ is raised so that rowChosen redraws the chart but leaves the grid's selection
        // alone.
        table_->setCurrentCell(std::min(chosen, int(summaries_.size()) - 1), 0);
        following_ = false;
        // The chart is drawn explicitly because currentCellChanged is not emitted when the current
        // row stays the same.
        chart_->showDistribution(summaries_[std::size_t(table_->currentRow())], classes_);
    }
    emit summariesShown();
}

void AttributePanel::fillRow(int row, const AttributeSummary& s) {
    // Columns are numbered from 1 here, and column 0 of the summary shows as "1". The four figures
    // stay empty for a column that is not numeric.
    table_->setItem(row, Number, item(QString::number(s.column + 1), true));
    table_->setItem(row, Name, item(fromDocument(s.name, classes_.encoding), false));
    table_->setItem(row, Kind, item(kindOf(s), false));
    table_->setItem(row, Distinct, item(QLocale().toString(qint64(s.distinct)), true));
    table_->setItem(row, Missing, item(QLocale().toString(qint64(s.missing)), true));
    const bool numbers = s.numeric;
    table_->setItem(row, Min, item(numbers ? number(s.min) : QString(), true));
    table_->setItem(row, Max, item(numbers ? number(s.max) : QString(), true));
    table_->setItem(row, Mean, item(numbers ? number(s.mean) : QString(), true));
    table_->setItem(row, Deviation, item(numbers ? number(s.sd) : QString(), true));
}

// The row of a column chosen in the panel: its chart, and the column selected in the grid (unless the row
// follows the grid).
void AttributePanel::rowChosen(int row) {
    // -1 arrives when the table is cleared, and such rows are ignored.
    if (row < 0 || row >= int(summaries_.size())) return;
    chart_->showDistribution(summaries_[std::size_t(row)], classes_);
    // When following_ is set, the change came from the grid or from showResult, so the grid is not
    // moved back.
    if (following_ || !document_) return;
    QTableView* grid = document_->grid();
    // A summary row past the grid's column count selects nothing in the grid.
    if (row >= grid->model()->columnCount()) return;
    following_ = true;
    // The grid keeps its current row, or row 0 if none, and moves to the column of the chosen
    // summary row.
    const int current = std::max(grid->currentIndex().row(), 0);
    grid->setCurrentIndex(grid->model()->index(current, row));
    grid->selectColumn(row);
    following_ = false;
}

void AttributePanel::followCurrentColumn() {
    if (following_ || !document_) return;
    const int col = document_->grid()->currentIndex().column();
    // A column with no summary row, or the row already chosen, leaves the table as it is.
    if (col < 0 || col >= table_->rowCount() || col == table_->currentRow()) return;
    // following_ keeps rowChosen from selecting the column in the grid again while the grid itself
    // is being followed.
    following_ = true;
    table_->setCurrentCell(col, 0);  // shows its chart
    following_ = false;
}
