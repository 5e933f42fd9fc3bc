#include "ui/mDokument.h"

#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "dataset/mApp.h"
#include "tasks/GridSnapshot.h"
#include "tasks/mTasks.h"
#include "ui/DocumentEditCommands.h"
#include "ui/GridModel.h"
#include "ui/ToolIcons.h"
#include "ui/mAnaliza.h"

namespace {

constexpr int kHeaderColumnWidth = 32;
constexpr int kClassColumnWidth = 32;
constexpr int kPixelsPerCharacter = 5;
const char* const kGridHint = "Naciśnij drugi przycisk myszy aby wyświetlić menu dokumentu";

QString displayName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(std::string(fileNamePart(path))));
}

const char* presetName(FormatType type) {
    switch (type) {
        case FormatType::Knn:
            return "Format KNN";
        case FormatType::Fsm:
            return "Format FSM";
        default:
            return "Format C4.5";
    }
}

}  // namespace

TDokument::TDokument(QObject* mainWindow, const std::string& fileName, QWidget* parent)
    : QMdiSubWindow(parent), main_(mainWindow), dataset_(std::make_shared<mApp>(fileName)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dokument"));
    setWindowIcon(toolIcon(ToolIcon::New));
    resize(439, 396);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildGrid(body);
    progressBar_ = new QProgressBar(body);
    progressBar_->setFixedHeight(12);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    layout->addWidget(grid_);
    layout->addWidget(progressBar_);
    setWidget(body);

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] {
        progressBar_->setValue(0);
        progressRunning_ = false;
        timer_->stop();
    });
    buildPopup();
    setDataCommandsEnabled(true);
}

TDokument::~TDokument() = default;

void TDokument::buildGrid(QWidget* body) {
    grid_ = new QTableView(body);
    model_ = new GridModel(this);
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setShowGrid(true);
    grid_->setWordWrap(false);
    grid_->setCornerButtonEnabled(false);
    QHeaderView* columns = grid_->horizontalHeader();
    QHeaderView* rows = grid_->verticalHeader();
    columns->setSectionsMovable(true);
    rows->setSectionsMovable(true);
    columns->setMinimumSectionSize(8);
    rows->setMinimumSectionSize(8);
    columns->setHighlightSections(false);
    rows->setHighlightSections(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    rows->setFixedWidth(kHeaderColumnWidth);
    connect(columns, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { columnMoved(from, to); });
    connect(rows, &QHeaderView::sectionMoved, this, [this](int, int from, int to) { rowMoved(from, to); });
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

void TDokument::buildPopup() {
    popup_ = new QMenu(this);
    editCommands_ = new DocumentEditCommands(this);
    editCommands_->addTo(popup_);
    QMenu* formats = popup_->addMenu(QStringLiteral("Format Pliku"));
    struct Preset {
        FormatType type;
        QKeySequence key;
    };
    const Preset presets[] = {{FormatType::Knn, QKeySequence(Qt::CTRL | Qt::Key_F1)},
                              {FormatType::Fsm, QKeySequence(Qt::CTRL | Qt::Key_F2)},
                              {FormatType::C45, QKeySequence(Qt::CTRL | Qt::Key_F3)}};
    for (const Preset& p : presets) {
        QAction* action = formats->addAction(QString::fromUtf8(presetName(p.type)));
        action->setShortcut(p.key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, type = p.type] { applyPreset(type); });
        presets_[int(p.type) - int(FormatType::Knn)] = action;
        addAction(action);
    }
    statistics_ = popup_->addAction(QStringLiteral("Statystyka"));
    statistics_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    statistics_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(statistics_, &QAction::triggered, this, [this] { TAnalizaForm::openFor(this); });
    addAction(statistics_);
    refresh_ = popup_->addAction(QStringLiteral("Odśwież okno"));
    refresh_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    refresh_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh_, &QAction::triggered, this, [this] {
        if (!busy_) showData();
    });
    addAction(refresh_);
    widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto open = [this](QWidget* source) {
        return [this, source](const QPoint& at) { popup_->popup(source->mapToGlobal(at)); };
    };
    connect(widget(), &QWidget::customContextMenuRequested, this, open(widget()));
    connect(grid_, &QWidget::customContextMenuRequested, this, open(grid_));
}

QAction* TDokument::presetAction(FormatType type) const {
    return presets_[int(type) - int(FormatType::Knn)];
}

void TDokument::showData() {
    auto* task = new pShow(this);
    task->launch(priority_);
    updateTitle();
}

void TDokument::updateTitle() {
    if (!dataset_) return;
    setWindowTitle(displayName(dataset_->fileName()) + (isModified() ? QStringLiteral("*") : QString()));
}

void TDokument::showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) {
    QHeaderView* columns = grid_->horizontalHeader();
    columns->setDefaultSectionSize(kPixelsPerCharacter * snapshot->cellWidth());
    const int classColumn = snapshot->classColumn();
    const int cols = snapshot->cols();
    model_->setSnapshot(std::move(snapshot));
    // Sections dragged while the document was busy go back to the table's order.
    for (QHeaderView* header : {columns, grid_->verticalHeader()}) {
        if (!header->sectionsMoved()) continue;
        const QSignalBlocker blocker(header);
        for (int i = 0; i < header->count(); ++i)
            if (header->logicalIndex(i) != i) header->moveSection(header->visualIndex(i), i);
    }
    grid_->verticalHeader()->setFixedWidth(kHeaderColumnWidth);
    if (cols != 1 && classColumn >= 0 && classColumn < cols)
        columns->resizeSection(classColumn, kClassColumnWidth);
}

// ---- the history ----

void TDokument::recordChange(std::unique_ptr<ChangeStep> step) {
    if (!step) return;
    const QString name = QString::fromStdString(step->name());
    const bool kept = history_.push(std::move(step), historyBudget_);
    emit historyNote(
        kept ? QString()
             : QStringLiteral("Zmiana „%1” jest zbyt duża, by ją zachować do cofnięcia").arg(name));
    updateTitle();
    emit historyChanged();
}

void TDokument::markUnsaved() {
    history_.markUnsaved();
    updateTitle();
    emit historyChanged();
}

void TDokument::markSaved() {
    history_.markSaved();
    updateTitle();
    emit historyChanged();
}

bool TDokument::undo() {
    if (busy_ || !dataset_ || !history_.nextUndo()) return false;
    history_.undo(*dataset_);
    historyStepped();
    return true;
}

bool TDokument::redo() {
    if (busy_ || !dataset_ || !history_.nextRedo()) return false;
    history_.redo(*dataset_);
    historyStepped();
    return true;
}

void TDokument::historyStepped() {
    const FormatType type = dataset_->getOption().formatType;
    for (int t = int(FormatType::Knn); t <= int(FormatType::C45); ++t)
        presets_[t - int(FormatType::Knn)]->setChecked(t == int(type));
    showData();
    emit historyChanged();
}

// ---- messages and the progress bar ----

long TDokument::handleMessage(Msg msg, long wParam, long) {
    switch (msg) {
        case Msg::Progress:
            return onProgress(wParam);
        case Msg::Busy:
            markBusy(wParam == long(BusyParam::Busy));
            return 1;
        default:
            return 0;
    }
}

long TDokument::onProgress(long wParam) {
    if (!progressRunning_) {
        const mDane* table = dataset_ ? dataset_->getTable() : nullptr;
        if (table && table->option.rows >= 1) {
            dataset_->progressPos = 0;
            progressRunning_ = true;
            progressBar_->setValue(0);
            progressBar_->setMaximum(table->option.rows);
        }
    } else if (wParam == long(ProgressParam::Step) && progressBar_->value() < progressBar_->maximum()) {
        progressBar_->setValue(progressBar_->value() + 1);
    } else {
        progressBar_->setValue(progressBar_->maximum());
        timer_->start();
    }
    return 1;
}

void TDokument::startProgress() {
    progressBar_->setValue(0);
}

void TDokument::setProgressMaximum(int maximum) {
    progressBar_->setMaximum(maximum);
}

bool TDokument::advanceProgress(int step, bool withinLimit) {
    if (withinLimit && progressBar_->value() + step < progressBar_->maximum()) {
        progressBar_->setValue(progressBar_->value() + step);
        return true;
    }
    progressBar_->setValue(progressBar_->maximum());
    return false;
}

bool TDokument::progressFull() const {
    return progressBar_->value() == progressBar_->maximum();
}

void TDokument::fillProgress() {
    progressBar_->setValue(progressBar_->maximum());
}

void TDokument::showProgressShare(double share) {
    progressBar_->setValue(std::max(progressBar_->value(), int(progressBar_->maximum() * share)));
}

void TDokument::markBusy(bool busy) {
    busy_ = busy;
    setDataCommandsEnabled(!busy);
    sendMessage(main_, Msg::CommandState, busy ? CommandStateParam::Busy : CommandStateParam::Idle);
    if (!busy && closeAfterSave_) {
        // The save started before closing has ended: close when it succeeded.
        closeAfterSave_ = false;
        if (isModified()) {
            emit saveBeforeCloseFailed();
        } else {
            discard_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }
}

void TDokument::setDataCommandsEnabled(bool enabled) {
    refresh_->setEnabled(enabled);
    statistics_->setEnabled(enabled);
    editCommands_->standardizeAction()->setEnabled(enabled);
    const QString hint = enabled ? QString::fromUtf8(kGridHint) : QString();
    grid_->setToolTip(hint);
    grid_->setStatusTip(hint);
}

void TDokument::activated() {
    sendMessage(main_, Msg::CommandState, busy_ ? CommandStateParam::Busy : CommandStateParam::Idle);
}

// ---- format presets ----

void TDokument::applyPreset(FormatType type, bool fromPartner) {
    // A running task reads the table's settings: they change only while the document is idle.
    if (busy_ || !dataset_) return;
    ChangeRecorder before = ChangeRecorder::settings(*dataset_);
    const NamedFormat& preset = namedFormat(type);
    dataset_->setFormat(preset.format());
    dataset_->setOption(preset.apply(dataset_->getOption(), role_.isTest));
    for (int t = int(FormatType::Knn); t <= int(FormatType::C45); ++t)
        presets_[t - int(FormatType::Knn)]->setChecked(t == int(type));
    renameSuffix(preset.suffix(role_.isTest));
    recordChange(before.finish(presetName(type)));
    if (role_.paired && !fromPartner)
        sendMessage(main_, Msg::PartnerFormat, long(role_.pairNumber),
                    2 * int(type) + (role_.isTest ? 1 : 0));
}

void TDokument::renameSuffix(const std::string& suffix) {
    if (!dataset_) return;
    dataset_->setFileName(replaceSuffix(dataset_->fileName(), suffix));
    updateTitle();
}

// ---- closing, the grid's mouse and keys, moving rows and columns ----

void TDokument::closeEvent(QCloseEvent* event) {
    if (busy_ || closeAfterSave_) {
        event->ignore();
        showNormal();
        return;
    }
    if (!discard_ && isModified() && closeGuard_ && !closeGuard_(*this)) {
        event->ignore();
        return;
    }
    sendMessage(main_, Msg::CommandState, CommandStateParam::Closing);
    dataset_.reset();
    QMdiSubWindow::closeEvent(event);
}

bool TDokument::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    } else if (watched == grid_->viewport() && !busy_ &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const QModelIndex at = grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const int col = at.isValid() ? at.column() + 1 : 0;
        const int row = at.isValid() ? at.row() + 1 : 0;
        if (event->type() == QEvent::MouseButtonPress)
            selection_.press(col, row);
        else
            selection_.release(col, row);
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TDokument::columnMoved(int from, int to) {
    if (busy_ || from == to || !dataset_) return;  // the grid keeps the moved order until the next show
    QHeaderView* header = grid_->horizontalHeader();
    {
        const QSignalBlocker blocker(header);
        header->moveSection(to, from);
    }
    ChangeRecorder before = ChangeRecorder::move(*dataset_, false, from, to);
    dataset_->moveColumn(from, to);
    recordChange(before.finish("Przesunięcie kolumny"));
    model_->moveShownColumn(from, to);
}

void TDokument::rowMoved(int from, int to) {
    if (busy_ || from == to || !dataset_) return;
    QHeaderView* header = grid_->verticalHeader();
    {
        const QSignalBlocker blocker(header);
        header->moveSection(to, from);
    }
    ChangeRecorder before = ChangeRecorder::move(*dataset_, true, from, to);
    dataset_->getTable()->moveRow(from, to);
    recordChange(before.finish("Przesunięcie wiersza"));
    model_->moveShownRow(from, to);
}
