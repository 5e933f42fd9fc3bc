/*
 * Owns three permanent status-bar labels and keeps them in step with the one document it follows.
 * follow reconnects to that document's model and selection. Size and encoding are refreshed
 * directly, while each selection or data change restarts a 30 ms single-shot timer whose timeout
 * runs summarize. Small blocks are summarised at once; large ones go to runInBackground with a
 * shared cancel flag. A newer summary or the destructor raises the old flag, so a stale result is
 * dropped, and pending_ counts unfinished workers for settled().
 */
#include "ui/TableStatus.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTableView>

#include "tasks/Background.h"
#include "tasks/TextCodec.h"
#include "ui/DocumentGrid.h"
#include "ui/GridModel.h"
#include "ui/NoteLabel.h"
#include "ui/mDokument.h"
#include "view/SelectionSummary.h"

namespace {

QString count(qint64 n) {
    return QLocale().toString(n);
}

QString number(double value) {
    // Gives up to 10 significant digits in the locale's style, switching to exponent form for very
    // large or very small values.
    return QLocale().toString(value, 'g', 10);
}

QString blockSize(int rows, int cols) {
    return QStringLiteral("%1 × %2").arg(count(rows), count(cols));
}

}  // namespace

TableStatus::TableStatus(QStatusBar* bar, QObject* parent) : QObject(parent) {
    selection_ = new NoteLabel("SelectionNote", QStringLiteral("Zaznaczenie"), bar);
    size_ = new QLabel(bar);
    size_->setObjectName(QStringLiteral("TableSize"));
    size_->setAccessibleName(QStringLiteral("Rozmiar tabeli"));
    size_->setToolTip(QStringLiteral("Wiersze × kolumny tabeli aktywnego dokumentu"));
    encoding_ = new QLabel(bar);
    encoding_->setObjectName(QStringLiteral("TableEncoding"));
    encoding_->setAccessibleName(QStringLiteral("Kodowanie pliku"));
    encoding_->setToolTip(
        QStringLiteral("Kodowanie znaków aktywnego dokumentu: w nim zapisuje go polecenie „Zapisz”"));
    // Permanent widgets are laid out in the order they are added: selection, then encoding, then
    // size.
    bar->addPermanentWidget(selection_);
    bar->addPermanentWidget(encoding_);
    bar->addPermanentWidget(size_);
    timer_.setSingleShot(true);
    timer_.setInterval(30);
    connect(&timer_, &QTimer::timeout, this, &TableStatus::summarize);
}

TableStatus::~TableStatus() {
    // The flag outlives this object through the shared_ptr held by the worker's lambdas, so a
    // running worker can still read it.
    if (cancel_) *cancel_ = true;
}

void TableStatus::follow(TDokument* document) {
    // Following the same document again does nothing, but follow(nullptr) always clears the links
    // and refreshes the labels.
    if (document == document_ && document) return;
    // Dropping the old links keeps a previous document's signals from reaching the labels.
    for (const QMetaObject::Connection& link : links_) disconnect(link);
    links_.clear();
    document_ = document;
    if (document) {
        GridModel* model = document->model();
        QItemSelectionModel* selection = document->grid()->selectionModel();
        auto later = [this] { timer_.start(); };
        // shownChanged updates the size at once and also schedules a summary; the other signals
        // only schedule one, so a drag's many selection changes merge into a single summary.
        links_ = {connect(model, &GridModel::shownChanged, this, &TableStatus::showSize),
                  connect(model, &GridModel::shownChanged, this, later),
                  connect(model, &QAbstractItemModel::modelReset, this, later),
                  connect(selection, &QItemSelectionModel::selectionChanged, this, later),
                  connect(selection, &QItemSelectionModel::currentChanged, this, later)};
    }
    // Refreshes now instead of waiting for a signal, so a newly followed document shows its state
    // at once.
    showSize();
    summarize();
}

QString TableStatus::sizeText() const {
    return size_->text();
}

QString TableStatus::encodingText() const {
    return encoding_->text();
}

QString TableStatus::selectionText() const {
    return selection_->note();
}

void TableStatus::showSize() {
    const GridSnapshot* snapshot = document_ ? document_->model()->snapshot() : nullptr;
    if (!snapshot) {
        size_->clear();
        encoding_->clear();
        return;
    }
    // A snapshot without cells reads as 0 × 0, whatever its rows() and cols() return.
    size_->setText(snapshot->hasCells() ? blockSize(snapshot->rows(), snapshot->cols()) : blockSize(0, 0));
    encoding_->setText(encodingCaption(snapshot->encoding(), snapshot->byteOrderMark()));
}

void TableStatus::summarize() {
    // Stopping the timer means a direct call also replaces a delayed one that is still waiting.
    timer_.stop();
    // Any summary still running is superseded, and raising its flag makes its result be ignored.
    if (cancel_) *cancel_ = true;
    cancel_.reset();
    const std::optional<CellBlock> selected =
        document_ ? document_->grid()->selectedOrCurrentBlock() : std::optional<CellBlock>();
    const ShownTable* shown = document_ ? &document_->model()->shown() : nullptr;
    if (!shown || !shown->snapshot() || !shown->snapshot()->hasCells() || !selected) {
        selection_->setNote({});
        emit selectionSummarized();
        return;
    }
    // Table positions, 0-based.
    const struct {
        int row, col, rows, cols;
    } block = {selected->top - 1, selected->left - 1, selected->bottom - selected->top + 1,
               selected->right - selected->left + 1};
    // qint64 keeps rows × cols from overflowing int for huge selections; 20000 cells or fewer are
    // summarised on this thread.
    if (qint64(block.rows) * block.cols <= kInlineCells) {
        showFigures(summarizeSelection(*shown, block.row, block.col, block.rows, block.cols));
        return;
    }
    selection_->setNote(QStringLiteral("Zaznaczone %1: liczę…").arg(blockSize(block.rows, block.cols)));
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    ++pending_;
    runInBackground<SelectionFigures>(
        this,
        [table = *shown, block, cancel] {
            return summarizeSelection(table, block.row, block.col, block.rows, block.cols, cancel.get());
        },
        [this, cancel](const SelectionFigures& f) {
            // pending_ drops even for a cancelled result, so settled() turns true once every
            // worker has reported back.
            --pending_;
            if (!*cancel) showFigures(f);  // else a newer summary is on its way or shown
        });
}

void TableStatus::showFigures(const SelectionFigures& f) {
    QString text = QStringLiteral("Zaznaczone %1").arg(blockSize(f.rows, f.cols));
    // A block with no numeric cells shows only its size.
    if (f.numbers > 0)
        text += QStringLiteral(": liczb %1, suma %2, średnia %3, min %4, maks %5")
                    .arg(count(qint64(f.numbers)), number(double(f.sum)), number(f.mean()), number(f.min),
                         number(f.max));
    selection_->setNote(text);
    emit selectionSummarized();
}
