#include "ui/mDokument.h"

#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/WorkerPool.h"
#include "dataset/EditSteps.h"
#include "dataset/SettingsSteps.h"
#include "dataset/mApp.h"
#include "tasks/TextCodec.h"
#include "tasks/mTasks.h"
#include "ui/CellEditDelegate.h"
#include "ui/DialogInput.h"
#include "ui/DocumentEditCommands.h"
#include "ui/GridModel.h"
#include "ui/GridWidths.h"
#include "ui/ToolIcons.h"
#include "ui/mAnaliza.h"
#include "view/GridSnapshot.h"

namespace {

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
    dataset_->setThreads(WorkerPool::machineThreads());  // its tasks share their work among the processors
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
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setAccessibleName(QStringLiteral("Dane"));
    // Typing on a cell or F2 edits it in place; a double click and Enter open the cell edit window.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grid_->setItemDelegate(new CellEditDelegate(this));
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setShowGrid(true);
    grid_->setWordWrap(false);
    grid_->setAlternatingRowColors(true);
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->setCornerButtonEnabled(false);
    QHeaderView* columns = grid_->horizontalHeader();
    QHeaderView* rows = grid_->verticalHeader();
    columns->setSectionsMovable(true);
    rows->setSectionsMovable(true);
    columns->setMinimumSectionSize(8);
    rows->setMinimumSectionSize(8);
    columns->setHighlightSections(true);
    rows->setHighlightSections(true);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widths_ = new GridWidths(grid_);
    connect(columns, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { columnMoved(from, to); });
    connect(rows, &QHeaderView::sectionMoved, this, [this](int, int from, int to) { rowMoved(from, to); });
    // A double click on a cell, or on a row's or column's number, edits a cell.
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& at) { editCell(at.column() + 1, at.row() + 1); });
    connect(columns, &QHeaderView::sectionDoubleClicked, this, [this](int col) { editCell(col + 1, 0); });
    connect(rows, &QHeaderView::sectionDoubleClicked, this, [this](int row) { editCell(0, row + 1); });
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

QAction* TDokument::addCommand(QMenu* menu, const char* name, const char* caption, const QKeySequence& key,
                               const std::function<void()>& command, bool dataCommand) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    if (command) connect(action, &QAction::triggered, this, command);
    addAction(action);
    if (dataCommand) dataCommands_.push_back(action);
    return action;
}

void TDokument::buildPopup() {
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    popup_->setAccessibleName(QStringLiteral("Menu dokumentu"));
    addCommand(
        popup_, "Format0", "Dyskretne/Ciągłe", QKeySequence(Qt::CTRL | Qt::Key_J),
        [this] { markContinuous(); }, true);
    editCommands_ = new DocumentEditCommands(this);
    addCommand(
        popup_, "Standaryzacja1", "Standaryzacja", QKeySequence(Qt::CTRL | Qt::Key_L),
        [this] { editCommands_->standardize(); }, true);
    addCommand(
        popup_, "Wysz0", "Wyszukaj/Zamień", QKeySequence(Qt::CTRL | Qt::Key_F),
        [this] { editCommands_->searchOrReplace(); }, false);
    addCommand(
        popup_, "Wysz1", "Szukaj ponownie", QKeySequence(Qt::Key_F3),
        [this] { editCommands_->searchAgain(); }, false);
    QMenu* formats = popup_->addMenu(QStringLiteral("Format Pliku"));
    formats->menuAction()->setObjectName(QStringLiteral("Format11"));
    addCommand(
        formats, "Format1", "Ustaw format", QKeySequence(Qt::CTRL | Qt::Key_U), [this] { editFormat(); },
        true);
    const struct {
        FormatType type;
        const char* name;
        Qt::Key key;
    } presets[] = {{FormatType::Knn, "Format2", Qt::Key_F1},
                   {FormatType::Fsm, "Format3", Qt::Key_F2},
                   {FormatType::C45, "Format4", Qt::Key_F3}};
    for (const auto& p : presets) {
        QAction* action =
            addCommand(formats, p.name, presetName(p.type), QKeySequence(Qt::CTRL | p.key), nullptr, false);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, type = p.type] { applyPreset(type); });
        presets_[int(p.type) - int(FormatType::Knn)] = action;
    }
    addCommand(
        popup_, "Klasa1", "Klasa ?", QKeySequence(Qt::CTRL | Qt::Key_K), [this] { chooseClassColumn(); },
        true);
    addCommand(
        popup_, "Statystyka0", "Statystyka", QKeySequence(Qt::CTRL | Qt::Key_I),
        [this] { TAnalizaForm::openFor(this); }, true);
    refresh_ = addCommand(
        popup_, "Show1", "Odśwież okno", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { refresh(); }, true);
    addCommand(
        popup_, "Opcje", "Opcje dokumentu", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { editOptions(); },
        false);
    widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto open = [this](QWidget* source) {
        return [this, source](const QPoint& at) { popup_->popup(source->mapToGlobal(at)); };
    };
    connect(widget(), &QWidget::customContextMenuRequested, this, open(widget()));
    connect(grid_, &QWidget::customContextMenuRequested, this, open(grid_));
    freeCtrlW();
    headerMenu_ = new QMenu(this);
    headerMenu_->setObjectName(QStringLiteral("HeaderMenu"));
    headerMenu_->setAccessibleName(QStringLiteral("Menu kolumny"));
    QHeaderView* header = grid_->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        const int col = header->logicalIndexAt(at);
        if (col < 0 || headerMenu_->isEmpty()) return;
        grid_->setCurrentIndex(model_->index(std::max(grid_->currentIndex().row(), 0), col));
        grid_->selectColumn(col);
        headerMenu_->popup(header->mapToGlobal(at));
    });
}

void TDokument::addGridCommands(const std::vector<QAction*>& menuItems,
                                const std::vector<QAction*>& headerItems) {
    popup_->addSeparator();
    for (QAction* a : menuItems) {
        if (a)
            popup_->addAction(a);
        else
            popup_->addSeparator();
    }
    for (QAction* a : headerItems) {
        if (a)
            headerMenu_->addAction(a);
        else
            headerMenu_->addSeparator();
    }
}

// The sub-window's own Close answers Ctrl+W as well as Ctrl+F4 on this platform; Ctrl+W refreshes the
// document, so Close keeps Ctrl+F4 alone.
void TDokument::freeCtrlW() {
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    QMenu* menu = systemMenu();
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(ctrlW) > 0) action->setShortcuts(keys);
    }
}

QAction* TDokument::popupAction(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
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
    model_->setSnapshot(snapshot);
    // Sections dragged while the document was busy go back to the table's order.
    for (QHeaderView* header : {columns, grid_->verticalHeader()}) {
        if (!header->sectionsMoved()) continue;
        const QSignalBlocker blocker(header);
        for (int i = 0; i < header->count(); ++i)
            if (header->logicalIndex(i) != i) header->moveSection(header->visualIndex(i), i);
    }
    widths_->apply(snapshot);
    syncPresetChecks();
}

CharWidths TDokument::charWidths() const {
    return widths_->charWidths();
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

void TDokument::unlinkChange(std::uint64_t link) {
    history_.unlink(link);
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

void TDokument::showFileWarnings(const std::vector<std::string>& texts) {
    QStringList lines;
    for (const std::string& text : texts) lines << fromCp1250(text);
    fileNote_ =
        lines.isEmpty() ? QString() : QStringLiteral("Ostrzeżenie: ") + lines.join(QStringLiteral("; "));
    emit fileWarning(fileNote_);
}

void TDokument::closeUnread() {
    markBusy(false);
    discardChanges();
    close();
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
    syncPresetChecks();
    showData();
    emit historyChanged();
}

// The preset of the document's format is checked; none for a user-defined format.
void TDokument::syncPresetChecks() {
    const FormatType type = dataset_ ? dataset_->getOption().formatType : FormatType::User;
    for (int t = int(FormatType::Knn); t <= int(FormatType::C45); ++t)
        presets_[t - int(FormatType::Knn)]->setChecked(t == int(type));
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
    for (QAction* action : dataCommands_) action->setEnabled(enabled);
    const QString hint = enabled ? QString::fromUtf8(kGridHint) : QString();
    grid_->setToolTip(hint);
    grid_->setStatusTip(hint);
}

void TDokument::activated() {
    sendMessage(main_, Msg::CommandState, busy_ ? CommandStateParam::Busy : CommandStateParam::Idle);
}

// ---- format presets ----

bool TDokument::applyPreset(FormatType type, bool fromPartner) {
    if (!dataset_) return false;
    // A running task reads the table's settings: they change only while the document is idle, and the two
    // documents of a pair change together or not at all.
    TDokument* other = fromPartner ? nullptr : partner();
    if (busy_ || (other && other->isBusy())) {
        syncPresetChecks();  // the item the user picked checked itself: back to the format that stays
        if (!fromPartner) refusePreset(type, busy_ ? this : other);
        return false;
    }
    std::unique_ptr<ChangeStep> step = presetStep(*dataset_, type, role_.isTest);
    const bool changed = step != nullptr;
    recordChange(std::move(step));
    updateTitle();  // the suffix follows the preset even when the settings stayed
    syncPresetChecks();
    if (role_.paired && !fromPartner) {
        const bool theirs = sendMessage(main_, Msg::PartnerFormat, long(role_.pairNumber),
                                        2 * int(type) + (role_.isTest ? 1 : 0)) == 1;
        // One change of the pair, taken back on both, only when both documents changed.
        if (changed && theirs && (other = partner())) {
            const std::uint64_t link = newChangeLink();
            history_.linkNewest(link);
            other->history().linkNewest(link);
        }
    }
    return changed;
}

void TDokument::refusePreset(FormatType type, const TDokument* busy) {
    const QString which =
        busy == this ? QStringLiteral("Ten dokument")
                     : QStringLiteral("Drugi plik pary (%1)").arg(displayName(busy->dataset()->fileName()));
    showAttention(this,
                  QStringLiteral("%1 jest teraz zajęty: trwa na nim inna praca.\n%2 nie został ustawiony%3.")
                      .arg(which, QString::fromUtf8(presetName(type)),
                           role_.paired ? QStringLiteral(" w żadnym z plików pary") : QString()));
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

void TDokument::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (!fitted_) fitInArea();
}

// A new window lies wholly within the frame's area, so that its progress bar and scroll bars show.
void TDokument::fitInArea() {
    if (!mdiArea()) return;
    fitted_ = true;
    const QRect space = mdiArea()->viewport()->rect();
    QRect place = geometry();
    place.setSize(place.size().boundedTo(space.size()));
    place.moveLeft(std::clamp(place.left(), 0, std::max(0, space.width() - place.width())));
    place.moveTop(std::clamp(place.top(), 0, std::max(0, space.height() - place.height())));
    setGeometry(place);
}

bool TDokument::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = grid_->currentIndex();
            editCell(current.isValid() ? current.column() + 1 : 0, current.isValid() ? current.row() + 1 : 0);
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
    recordChange(moveStep(*dataset_, Axis::Columns, from, to));
    model_->moveShownColumn(from, to);
    widths_->columnMoved(from, to);
}

void TDokument::rowMoved(int from, int to) {
    if (busy_ || from == to || !dataset_) return;
    QHeaderView* header = grid_->verticalHeader();
    {
        const QSignalBlocker blocker(header);
        header->moveSection(to, from);
    }
    recordChange(moveStep(*dataset_, Axis::Rows, from, to));
    model_->moveShownRow(from, to);
}
