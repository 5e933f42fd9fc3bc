// The main window's editing commands: Cut, Copy, Paste, the clipboard window and PCA.
#include <QDir>
#include <QFile>
#include <QTableView>

#include "dataset/EditSteps.h"
#include "tasks/ChangeTask.h"
#include "tasks/pUsuwanie.h"
#include "ui/DeleteCopyDialog.h"
#include "ui/GridModel.h"
#include "ui/PCAUnit.h"
#include "ui/mDokument.h"
#include "ui/mSchowek.h"
#include "ui/mWklejanieUnit.h"
#include "ui/mainMorvel.h"

TSchowek* TmMorvel::clipboardWindow() const {
    return clipboard_;
}

TSchowek* TmMorvel::reloadedClipboard() {
    if (clipboard_)
        clipboard_->reload();
    else
        clipboard_ = new TSchowek(this);  // made with the clipboard's text
    return clipboard_;
}

void TmMorvel::cut() {
    startDeleteCopy(true);
}

void TmMorvel::copy() {
    startDeleteCopy(false);
}

// The task's dialog opens on the block selected in the grid: its rows or its columns, as the block shows.
// Without a selection the range runs from the last pressed cell to the current cell after a click, to the
// released cell after a drag.
void TmMorvel::startDeleteCopy(bool deleteMode) {
    TDokument* document = activeDocument();
    if (!document || document->dialogOpen() || document->isBusy()) return;
    if (!clipboard_) clipboard_ = new TSchowek(this);  // a cut, too, keeps what it deletes
    const QModelIndex current = document->grid()->currentIndex();
    RangeProposal range{document->selection().take(current.isValid() ? current.column() + 1 : 0,
                                                   current.isValid() ? current.row() + 1 : 0)};
    if (const std::optional<CellBlock> block = selectedBlock(*document->grid())) {
        range = proposeFor(*block, document->model()->columnCount(), document->model()->rowCount());
    }
    // Set at once, so that a second Cut or Copy before the task runs finds the dialog open.
    document->setDialogOpen(true);
    auto toClipboard = [self = QPointer<TmMorvel>(this)](const std::string& text) {
        if (self && self->clipboard_) self->clipboard_->setCopied(text);
    };
    auto makeDialog = [self = QPointer<TmMorvel>(this), doc = QPointer<TDokument>(document),
                       toClipboard](pUsuwanie& task) {
        auto* dialog = new DeleteCopyDialog(task, doc, toClipboard, self);
        dialog->show();
        dialog->activateWindow();
    };
    (new pUsuwanie(deleteMode, range, document, makeDialog))->launch(document->priority());
}

void TmMorvel::paste() {
    TSchowek* clipboard = reloadedClipboard();
    TDokument* document = activeDocument();
    if (!document || document->isBusy()) return;
    const std::string text = clipboard->takeText();
    const QModelIndex current = document->grid()->currentIndex();
    TWklejForm form(current.isValid() ? current.row() + 1 : 0, current.isValid() ? current.column() + 1 : 0,
                    this);
    if (form.exec() != QDialog::Accepted) return;
    const Axis axis = form.axis();
    const int index = form.index();
    (new ChangeTask(document, [text, axis, index](mApp& data) {
        return pasteStep(data, text, axis, index);
    }))->launch(document->priority());
}

void TmMorvel::showClipboard() {
    TSchowek* clipboard = reloadedClipboard();
    clipboard->show();
    clipboard->raise();
    clipboard->activateWindow();
}

// The main document of a pair is its training document, whichever of the two is active.
void TmMorvel::pca() {
    TDokument* document = activeDocument();
    if (!document) return;
    TDokument* main = document;
    TDokument* second = nullptr;
    if (document->isPaired()) {
        TDokument* partner = partnerOf(document);
        if (!partner) return;
        main = document->isTest() ? partner : document;
        second = document->isTest() ? document : partner;
    }
    if (refusedBusy(main, second)) return;
    TPCAForm form(main, second, chooser_, this);
    // The log lies beside the data it describes, not wherever the program was started.
    const QString log = QDir(documentFolder(main)).filePath(QString::fromLatin1(pcalog::kFileName));
    form.setLogFile(QFile::encodeName(log).toStdString());
    form.exec();
    if (form.started() && form.options().logToFile)
        setCommandNote(QStringLiteral("Dziennik PCA: %1").arg(QDir::toNativeSeparators(log)));
}
