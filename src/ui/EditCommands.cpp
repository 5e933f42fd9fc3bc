// The main window's commands on the active document's data.
#include "ui/EditCommands.h"

#include <QDir>
#include <QFile>
#include <QTableView>

#include "dataset/EditSteps.h"
#include "dataset/PairTransform.h"
#include "tasks/ChangeTask.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "tasks/pUsuwanie.h"
#include "ui/DeleteCopyDialog.h"
#include "ui/DocumentArea.h"
#include "ui/DocumentGrid.h"
#include "ui/FileCommands.h"
#include "ui/GridModel.h"
#include "ui/MorvelSettings.h"
#include "ui/PCAUnit.h"
#include "ui/UnseenReportWindow.h"
#include "ui/mDokument.h"
#include "ui/mMorvel1.h"
#include "ui/mMorvel2.h"
#include "ui/mSchowek.h"
#include "ui/mWklejanieUnit.h"

EditCommands::EditCommands(DocumentArea* area, MorvelSettings& settings, const FileChooser& chooser,
                           QWidget* parent)
    : QObject(parent), area_(area), settings_(settings), chooser_(chooser), parent_(parent) {}

TSchowek* EditCommands::clipboardWindow() const {
    return clipboard_;
}

TSchowek* EditCommands::reloadedClipboard() {
    if (clipboard_)
        clipboard_->reload();
    else
        clipboard_ = new TSchowek(parent_);  // made with the clipboard's text
    return clipboard_;
}

void EditCommands::cut() {
    startDeleteCopy(true);
}

void EditCommands::copy() {
    startDeleteCopy(false);
}

// The task's dialog opens on the block selected in the grid: its rows or its columns, as the block shows.
// Without a selection the range runs from the last pressed cell to the current cell after a click, to the
// released cell after a drag.
void EditCommands::startDeleteCopy(bool deleteMode) {
    TDokument* document = area_->activeDocument();
    if (!document || document->dialogOpen() || document->isBusy()) return;
    if (!clipboard_) clipboard_ = new TSchowek(parent_);  // a cut, too, keeps what it deletes
    const auto [col, row] = document->grid()->currentCell();
    RangeProposal range{document->grid()->selection().take(col, row)};
    if (const std::optional<CellBlock> block = document->grid()->selectedBlock())
        range = proposeFor(*block, document->model()->columnCount(), document->model()->rowCount());
    // Set at once, so that a second Cut or Copy before the task runs finds the dialog open.
    document->setDialogOpen(true);
    auto toClipboard = [self = QPointer<EditCommands>(this),
                        encoding = document->encoding()](const std::string& text) {
        if (self && self->clipboard_) self->clipboard_->setCopied(text, encoding);
    };
    auto makeDialog = [self = QPointer<EditCommands>(this), doc = QPointer<TDokument>(document),
                       toClipboard](pUsuwanie& task) {
        if (!doc) return task.closed();
        DeleteCopyDialog::Document source{
            QFile::decodeName(QByteArray::fromStdString(doc->dataset()->fileName())),
            QPointer<QObject>(doc.data()),
            [doc]() -> std::optional<CellRange> {
                const std::optional<CellBlock> block = doc->grid()->selectedBlock();
                if (!block) return std::nullopt;
                return block->range();
            },
            [doc] {
                if (doc) doc->setDialogOpen(false);
            }};
        auto* dialog =
            new DeleteCopyDialog(task, std::move(source), toClipboard, self ? self->parent_ : nullptr);
        dialog->show();
        dialog->activateWindow();
    };
    (new pUsuwanie(deleteMode, range, document, makeDialog))->launch(document->priority());
}

void EditCommands::paste() {
    TSchowek* clipboard = reloadedClipboard();
    TDokument* document = area_->activeDocument();
    if (!document || document->isBusy()) return;
    const TextEncoding encoding = document->encoding();
    if (const QString lost = notHeldBy(clipboard->windowText(), encoding); !lost.isEmpty())
        return showMessage(MessageTitle::Attention,
                           notHeldMessage(lost, encoding, QStringLiteral("Nic nie zostało wklejone.")),
                           parent_);
    const std::string text = clipboard->takeText(encoding);
    const auto [col, row] = document->grid()->currentCell();
    TWklejForm form(row, col, parent_);
    if (form.exec() != QDialog::Accepted) return;
    const Axis axis = form.axis();
    const int index = form.index();
    (new ChangeTask(document, [text, axis, index](mApp& data) {
        return pasteStep(data, text, axis, index);
    }))->launch(document->priority());
}

void EditCommands::showClipboard() {
    TSchowek* clipboard = reloadedClipboard();
    clipboard->show();
    clipboard->raise();
    clipboard->activateWindow();
}

// The main document of a pair is its training document, whichever of the two is active.
void EditCommands::pca() {
    TDokument* document = area_->activeDocument();
    if (!document) return;
    TDokument* main = document;
    TDokument* second = nullptr;
    if (document->isPaired()) {
        TDokument* partner = area_->partnerOf(document);
        if (!partner) return;
        main = document->isTest() ? partner : document;
        second = document->isTest() ? document : partner;
    }
    if (anyBusy(main, second)) return;
    TPCAForm form(main, second, chooser_, parent_);
    // The log lies beside the data it describes, not wherever the program was started.
    const QString log =
        QDir(documentFolder(main, settings_)).filePath(QString::fromLatin1(pcalog::kFileName));
    form.setLogFile(QFile::encodeName(log).toStdString());
    form.exec();
    if (form.started() && form.options().logToFile)
        emit note(QStringLiteral("Dziennik PCA: %1").arg(QDir::toNativeSeparators(log)));
}

namespace {

// A run that changed nothing says so in the status bar: which documents, and that nothing is to be undone.
ChangeTask::UnchangedNote unchangedNote(QPointer<QObject> main, const TransformSettings& settings) {
    const int type = settings.kind == TransformKind::Type1 ? 1 : 2;
    return [main, type](const std::vector<bool>& unchanged) {
        UnchangedScope scope = UnchangedScope::Document;
        if (unchanged.size() == 2)
            scope = unchanged[0] && unchanged[1] ? UnchangedScope::Pair
                    : unchanged[0]               ? UnchangedScope::Training
                                                 : UnchangedScope::Test;
        sendMessage(main, Msg::StatusText, long(StatusText::Unchanged), unchangedParam(type, scope));
    };
}

}  // namespace

// On a paired document with its partner open, the training document first and then the test document
// with the training document's codes (whichever of the two is active), the test document's values that the
// training document lacks handled as the options say and shown in a window; else on the document alone.
// Nothing while a document it needs is busy or the partner is missing.
void EditCommands::transform(const TransformSettings& settings) {
    TDokument* document = area_->activeDocument();
    if (!document) return;
    if (document->isPaired()) {
        TDokument* partner = area_->partnerOf(document);
        if (!partner || anyBusy(document, partner)) return;
        TDokument* test = document->isTest() ? document : partner;
        TDokument* training = document->isTest() ? partner : document;
        // The encoding is kept: "Zapisz kodowanie…" and the history's script use it.
        const UnseenPolicy policy = settings_.Unseen;
        auto pair = std::make_shared<PairTransform>(settings, PairOptions{policy, true});
        const QString source = QStringLiteral("pliku uczącym „%1”").arg(training->shownName());
        (new ChangeTask(training, [pair](mApp& data) { return pair->trainingStep(data); }))
            ->then(test, [pair](mApp& data) { return pair->testStep(data); })
            ->whenUnchanged(unchangedNote(parent_, settings))
            ->afterwards([self = QPointer<EditCommands>(this), pair, source, policy](TaskDocument&) {
                if (!self) return;
                if (showUnseenReport(pair->unseen(), source, policy, self->parent_))
                    emit self->note(unseenNote(pair->unseen()));
            })
            ->launch(document->priority());
    } else if (!document->isBusy()) {
        auto* task =
            new ChangeTask(document, [settings](mApp& data) { return transformStep(data, settings); });
        // The replacement's status text comes with the type-1 transformation of one document.
        if (settings.kind == TransformKind::Type1) task->announce(StatusText::Replacing);
        task->whenUnchanged(unchangedNote(parent_, settings))->launch(document->priority());
    }
}

void EditCommands::showOptions1() {
    if (!options1_) options1_ = new TMorvel1(settings_.Typ1, settings_.Typ1Start, settings_.Unseen, parent_);
    options1_->show();
    options1_->raise();
    options1_->activateWindow();
}

void EditCommands::showOptions2() {
    if (!options2_) options2_ = new TMorvel2(settings_.Typ2, settings_.FastSlow, settings_.Unseen, parent_);
    options2_->show();
    options2_->raise();
    options2_->activateWindow();
}

TMorvel1* EditCommands::options1() const {
    return options1_;
}

TMorvel2* EditCommands::options2() const {
    return options2_;
}
