/*
 * Runs the grid commands on the active document. Each command first asks idleWithBlock for a
 * document that is not busy and has a block, and does nothing without one. Copying reads a copy of
 * the shown table on a worker and puts the resulting text on the clipboard. Pasting, clearing and
 * sorting hand a step to a ChangeTask launched at the document's priority. The constructor docks
 * the attribute panel, puts its switch in the window menu and makes the panel and the status
 * figures follow the activated subwindow.
 */
#include "ui/GridCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>

#include "dataset/BlockSteps.h"
#include "tasks/Background.h"
#include "tasks/ChangeTask.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/AttributePanel.h"
#include "ui/DocumentArea.h"
#include "ui/DocumentGrid.h"
#include "ui/GridModel.h"
#include "ui/TableStatus.h"
#include "ui/mDokument.h"

namespace {

// The active document when it can take a command now, with a block to work on (grid numbers, 1-based).
TDokument* idleWithBlock(TDokument* document, CellBlock& block) {
    // A busy document refuses the command, as does a grid with neither a selection nor a current
    // cell, so callers need only test for null.
    if (!document || document->isBusy()) return nullptr;
    const std::optional<CellBlock> selected = document->grid()->selectedOrCurrentBlock();
    if (!selected) return nullptr;
    block = *selected;
    return document;
}

// Bounds are inclusive: a block from row 3 to row 5 has 5 − 3 + 1 = 3 rows.
int rowsOf(const CellBlock& b) {
    return b.bottom - b.top + 1;
}

int colsOf(const CellBlock& b) {
    return b.right - b.left + 1;
}

// The task is made with new, and no pointer to it is kept here.
void change(TDokument* document, ChangeTask::Change work) {
    (new ChangeTask(document, std::move(work)))->launch(document->priority());
}

}  // namespace

GridCommands::GridCommands(DocumentArea* area, QMainWindow* window, QMenu* windowMenu)
    : QObject(window), area_(area), window_(window) {
    attributes_ = new AttributePanel(window);
    window->addDockWidget(Qt::RightDockWidgetArea, attributes_);
    window->resizeDocks({attributes_}, {340}, Qt::Horizontal);
    QAction* toggle = attributes_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("Attributes1"));
    toggle->setText(QStringLiteral("&Atrybuty"));
    toggle->setShortcut(QKeySequence(Qt::Key_F12));
    toggle->setStatusTip(QStringLiteral("Pokazuje lub chowa panel atrybutów aktywnego dokumentu"));
    windowMenu->addSeparator();
    windowMenu->addAction(toggle);
    tableStatus_ = new TableStatus(window->statusBar(), this);
    connect(area, &QMdiArea::subWindowActivated, this, &GridCommands::follow);
}

void GridCommands::follow(QMdiSubWindow* window) {
    // A null window means none is active, as when a dialog takes the focus; the area's current
    // subwindow is tried instead.
    auto* document = qobject_cast<TDokument*>(window ? window : area_->currentSubWindow());
    // A document whose dataset is gone is closing, so it counts as no document.
    if (document && !document->dataset()) document = nullptr;  // closing
    // With no window given and documents still open, the views keep showing what they show. A null
    // activation clears them only when no document is left open.
    if (!document && !area_->documents().empty() && !window) return;
    attributes_->follow(document);
    tableStatus_->follow(document);
}

void GridCommands::copyBlock() {
    CellBlock block;
    TDokument* document = idleWithBlock(area_->activeDocument(), block);
    if (!document) return;
    window_->statusBar()->showMessage(QStringLiteral("Kopiuję zaznaczenie do schowka…"));
    runInBackground<QString>(
        this,
        [table = document->model()->shown(), encoding = document->model()->encoding(), block] {
            return fromDocument(table.blockText(block.top - 1, block.left - 1, rowsOf(block), colsOf(block)),
                                encoding);
        },
        [this, block](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            emit copied();
            window_->statusBar()->showMessage(
                QStringLiteral("Skopiowano do schowka: %1 × %2").arg(rowsOf(block)).arg(colsOf(block)));
        });
}

void GridCommands::pasteBlock() {
    CellBlock block;
    TDokument* document = idleWithBlock(area_->activeDocument(), block);
    if (!document) return;
    const QString text = QGuiApplication::clipboard()->text();
    const TextEncoding encoding = document->encoding();
    // Text the document's encoding cannot hold stops the paste before anything changes. The
    // message is built from the characters that would be lost.
    if (const QString lost = notHeldBy(text, encoding); !lost.isEmpty())
        return showMessage(MessageTitle::Attention,
                           notHeldMessage(lost, encoding, QStringLiteral("Nic nie zostało wklejone.")),
                           window_);
    const std::string bytes = toDocument(text, encoding);
    change(document,
           [bytes, block](mApp& data) { return pasteBlockStep(data, bytes, block.top - 1, block.left - 1); });
}

void GridCommands::clearBlock() {
    CellBlock block;
    if (TDokument* document = idleWithBlock(area_->activeDocument(), block))
        change(document, [block](mApp& data) { return clearBlockStep(data, block); });
}

void GridCommands::sortRows(SortOrder order) {
    CellBlock block;
    TDokument* document = idleWithBlock(area_->activeDocument(), block);
    if (!document) return;
    const QModelIndex current = document->grid()->currentIndex();
    // The sort uses the current cell's column when there is one, else the block's first column.
    // Model columns are 0-based, so block.left is lowered by one to match.
    const int col = current.isValid() ? current.column() : block.left - 1;
    change(document, [col, order](mApp& data) { return sortStep(data, col, order); });
}
