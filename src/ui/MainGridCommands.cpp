// The main window's commands on the active document's grid as spreadsheets offer them: copying a block to
// the system clipboard, pasting a block over cells, clearing a block, sorting the rows; and the views that
// follow the active document, the "Atrybuty" panel and the status bar's figures.
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>

#include "dataset/BlockSteps.h"
#include "tasks/Background.h"
#include "tasks/ChangeTask.h"
#include "tasks/TextCodec.h"
#include "ui/AttributePanel.h"
#include "ui/DeleteCopyDialog.h"
#include "ui/DialogInput.h"
#include "ui/GridModel.h"
#include "ui/TableStatus.h"
#include "ui/mDokument.h"
#include "ui/mSchowek.h"
#include "ui/mainMorvel.h"

namespace {

// The active document when it can take a command now, with a block to work on (grid numbers, 1-based).
TDokument* idleWithBlock(TDokument* document, CellBlock& block) {
    if (!document || document->isBusy()) return nullptr;
    const std::optional<CellBlock> selected = selectedOrCurrentBlock(*document->grid());
    if (!selected) return nullptr;
    block = *selected;
    return document;
}

int rowsOf(const CellBlock& b) {
    return b.bottom - b.top + 1;
}

int colsOf(const CellBlock& b) {
    return b.right - b.left + 1;
}

void change(TDokument* document, ChangeTask::Change work) {
    (new ChangeTask(document, std::move(work)))->launch(document->priority());
}

}  // namespace

void TmMorvel::buildGridViews() {
    attributes_ = new AttributePanel(this);
    addDockWidget(Qt::RightDockWidgetArea, attributes_);
    resizeDocks({attributes_}, {340}, Qt::Horizontal);
    QAction* toggle = attributes_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("Attributes1"));
    toggle->setText(QStringLiteral("&Atrybuty"));
    toggle->setShortcut(QKeySequence(Qt::Key_F12));
    toggle->setStatusTip(QStringLiteral("Pokazuje lub chowa panel atrybutów aktywnego dokumentu"));
    windowMenu_->addSeparator();
    windowMenu_->addAction(toggle);
    tableStatus_ = new TableStatus(statusBar(), this);
}

// The views follow the document last active: a dialog taking the focus leaves them as they are.
void TmMorvel::followActiveDocument(QMdiSubWindow* window) {
    auto* document = qobject_cast<TDokument*>(window ? window : area_->currentSubWindow());
    if (document && !document->dataset()) document = nullptr;  // closing
    if (!document && !documents().empty() && !window) return;
    attributes_->follow(document);
    tableStatus_->follow(document);
}

void TmMorvel::copyBlock() {
    CellBlock block;
    TDokument* document = idleWithBlock(activeDocument(), block);
    if (!document) return;
    setStatus(QStringLiteral("Kopiuję zaznaczenie do schowka…"));
    runInBackground<QString>(
        this,
        [table = document->model()->shown(), block] {
            return fromCp1250(table.blockText(block.top - 1, block.left - 1, rowsOf(block), colsOf(block)));
        },
        [this, block](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            if (clipboard_ && clipboard_->isVisible()) clipboard_->reload();
            setStatus(QStringLiteral("Skopiowano do schowka: %1 × %2").arg(rowsOf(block)).arg(colsOf(block)));
        });
}

void TmMorvel::pasteBlock() {
    CellBlock block;
    TDokument* document = idleWithBlock(activeDocument(), block);
    if (!document) return;
    const QString text = QGuiApplication::clipboard()->text();
    if (const QString lost = notInCp1250(text); !lost.isEmpty())
        return showAttention(this,
                             QStringLiteral("Znaków „%1” ze schowka nie można zapisać w kodowaniu pliku "
                                            "(Windows-1250).\nNic nie zostało wklejone.")
                                 .arg(lost));
    const std::string bytes = toCp1250(text);
    change(document,
           [bytes, block](mApp& data) { return pasteBlockStep(data, bytes, block.top - 1, block.left - 1); });
}

void TmMorvel::clearBlock() {
    CellBlock block;
    if (TDokument* document = idleWithBlock(activeDocument(), block))
        change(document, [block](mApp& data) { return clearBlockStep(data, block); });
}

void TmMorvel::sortRows(SortOrder order) {
    CellBlock block;
    TDokument* document = idleWithBlock(activeDocument(), block);
    if (!document) return;
    const QModelIndex current = document->grid()->currentIndex();
    const int col = current.isValid() ? current.column() : block.left - 1;
    change(document, [col, order](mApp& data) { return sortStep(data, col, order); });
}
