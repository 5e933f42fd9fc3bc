/*
 * Holds one data document in an MDI sub-window: the dataset, the grid, the progress bar, the
 * change history and the busy state. Worker tasks report through handleMessage, and a Busy message
 * disables the data commands and the grid and informs the main window. Presets and dragged lines
 * become history steps only while the document is idle; undo and redo replay them and show the
 * data again. Closing is refused while busy or while a save before closing is pending, and
 * markBusy completes that close once the save left nothing unsaved.
 */
#include "ui/mDokument.h"

#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/WorkerPool.h"
#include "dataset/EditSteps.h"
#include "dataset/Operations.h"
#include "dataset/SettingsSteps.h"
#include "dataset/mApp.h"
#include "tasks/TextCodec.h"
#include "tasks/mTasks.h"
#include "ui/DocumentGrid.h"
#include "ui/DocumentProgress.h"
#include "ui/GridModel.h"
#include "ui/ToolIcons.h"

namespace {

QString displayName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(std::string(fileNamePart(path))));
}

}  // namespace

TDokument::TDokument(QObject* mainWindow, const std::string& fileName, QWidget* parent)
    : QMdiSubWindow(parent),
      main_(mainWindow),
      openedFile_(fileName),
      dataset_(std::make_shared<mApp>(fileName)) {
    dataset_->setThreads(WorkerPool::machineThreads());  // its tasks share their work among the processors
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dokument"));
    setWindowIcon(toolIcon(ToolIcon::New));
    resize(439, 396);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    grid_ = new DocumentGrid(body);
    grid_->setMoveLine([this](Axis axis, int from, int to) { return moveLine(axis, from, to); });
    connect(grid_, &DocumentGrid::closeRequested, this, &QWidget::close);
    progress_ = new DocumentProgress(body);
    layout->addWidget(grid_);
    layout->addWidget(progress_);
    setWidget(body);
    // The document menu opens anywhere in the window.
    body->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(body, &QWidget::customContextMenuRequested, this,
            [this, body](const QPoint& at) { grid_->popupMenu()->popup(body->mapToGlobal(at)); });
    freeCtrlW();
}

TDokument::~TDokument() = default;

// The sub-window's own Close answers Ctrl+W as well as Ctrl+F4 on this platform; Ctrl+W refreshes the
// document, so Close keeps Ctrl+F4 alone.
void TDokument::freeCtrlW() {
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    QMenu* menu = systemMenu();
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        // Ctrl+W is removed from every system-menu action that has it; each action keeps its other
        // shortcuts.
        if (keys.removeAll(ctrlW) > 0) action->setShortcuts(keys);
    }
}

void TDokument::addCommand(QAction* action, bool dataCommand) {
    // Shortcuts fire only while focus is inside this document, so several open documents do not
    // share one key.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    if (!dataCommand) return;
    dataCommands_.push_back(action);
    // A data command added while busy starts disabled; markBusy switches it later.
    action->setEnabled(!busy_);
}

QAction* TDokument::popupAction(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

GridModel* TDokument::model() const {
    return grid_->gridModel();
}

void TDokument::showData() {
    auto* task = new pShow(this);
    task->launch(priority_);
    updateTitle();
}

QString TDokument::shownName() const {
    return displayName(dataset_->fileName());
}

void TDokument::updateTitle() {
    if (!dataset_) return;
    setWindowTitle(shownName() + (isModified() ? QStringLiteral("*") : QString()));
}

void TDokument::showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) {
    grid_->showSnapshot(std::move(snapshot));
    emit shown();
}

TextEncoding TDokument::encoding() const {
    return dataset_ ? dataset_->encoding() : TextEncoding::Cp1250;
}

CharWidths TDokument::charWidths() const {
    return grid_->charWidths(encoding());
}

ProgressDisplay& TDokument::progressDisplay() {
    return *progress_;
}

// ---- the history ----

void TDokument::recordChange(std::unique_ptr<ChangeStep> step) {
    if (!step) return;
    const QString name = QString::fromStdString(step->name());
    // A step larger than historyBudget_ is not kept for undo, and the note then names it;
    // otherwise the note is empty.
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
    openedFile_.clear();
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
    // Busy is cleared first because closeEvent refuses to close a busy document.
    markBusy(false);
    discardChanges();
    close();
}

bool TDokument::undo() {
    // Refused while a task runs, after the dataset was released on close, or when the history has
    // nothing to undo; true means a step was applied.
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
    showData();
    emit historyChanged();
}

// ---- messages ----

long TDokument::handleMessage(Msg msg, long wParam, long) {
    switch (msg) {
        case Msg::Progress: {
            // Without a dataset or table the bar is given 0 rows.
            const mDane* table = dataset_ ? dataset_->getTable() : nullptr;
            // Armed with the table's rows, the bar counts from 0 again.
            if (progress_->message(ProgressParam(wParam), table ? table->option.rows : 0))
                dataset_->progressPos = 0;
            return 1;
        }
        case Msg::Busy:
            markBusy(wParam == long(BusyParam::Busy));
            return 1;
        default:
            // Messages other than Progress and Busy are not handled here and return 0.
            return 0;
    }
}

void TDokument::markBusy(bool busy) {
    busy_ = busy;
    for (QAction* action : dataCommands_) action->setEnabled(!busy);
    grid_->setBusy(busy);
    sendMessage(main_, Msg::CommandState, busy ? CommandStateParam::Busy : CommandStateParam::Idle);
    if (!busy && closeAfterSave_) {
        // The save started before closing has ended: close when it succeeded.
        closeAfterSave_ = false;
        // Still modified after the save: the close is dropped and saveBeforeCloseFailed is
        // emitted.
        if (isModified()) {
            emit saveBeforeCloseFailed();
        } else {
            // discard_ makes closeEvent skip the close guard; the close is queued so it runs after
            // markBusy and the message that called it have returned.
            discard_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }
}

void TDokument::activated() {
    sendMessage(main_, Msg::CommandState, busy_ ? CommandStateParam::Busy : CommandStateParam::Idle);
}

// ---- changes made here ----

bool TDokument::applyPreset(FormatType type) {
    // A running task reads the table's settings: they change only while the document is idle.
    if (busy_ || !dataset_) return false;
    // A null step means the settings already matched; recordChange ignores it, so nothing is
    // recorded and false is returned.
    std::unique_ptr<ChangeStep> step = presetStep(*dataset_, type, role_.isTest);
    const bool changed = step != nullptr;
    recordChange(std::move(step));
    updateTitle();  // the suffix follows the preset even when the settings stayed
    return changed;
}

// A row or column dragged in the grid; refused while busy (the grid then keeps the moved order until the
// next show).
bool TDokument::moveLine(Axis axis, int from, int to) {
    if (busy_ || !dataset_) return false;
    // If moveStep yields null, recordChange records nothing, yet true is still returned.
    recordChange(moveStep(*dataset_, axis, from, to));
    return true;
}

// ---- closing ----

void TDokument::closeEvent(QCloseEvent* event) {
    if (busy_ || closeAfterSave_) {
        event->ignore();
        // Restores a minimised window so the user sees which document refused to close.
        showNormal();
        return;
    }
    // The guard is consulted only for a modified document not marked for discarding, and its false
    // keeps the window open; without a guard the window closes without asking.
    if (!discard_ && isModified() && closeGuard_ && !closeGuard_(*this)) {
        event->ignore();
        return;
    }
    sendMessage(main_, Msg::CommandState, CommandStateParam::Closing);
    // The dataset is released before the base close, so later calls must check it for null, as
    // updateTitle, encoding, undo and redo do.
    dataset_.reset();
    QMdiSubWindow::closeEvent(event);
}

void TDokument::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    if (!fitted_) fitInArea();
}

// A new window lies wholly within the frame's area, so that its progress bar and scroll bars show.
void TDokument::fitInArea() {
    // Without an area nothing is fitted and fitted_ stays false, so the next show tries again.
    if (!mdiArea()) return;
    fitted_ = true;
    const QRect space = mdiArea()->viewport()->rect();
    QRect place = geometry();
    place.setSize(place.size().boundedTo(space.size()));
    place.moveLeft(std::clamp(place.left(), 0, std::max(0, space.width() - place.width())));
    // E.g. a 439x396 window at (500, 300) in an 800x600 viewport keeps its size and moves to (361,
    // 204); a window larger than the viewport is first shrunk to its size and placed at 0.
    place.moveTop(std::clamp(place.top(), 0, std::max(0, space.height() - place.height())));
    setGeometry(place);
}
