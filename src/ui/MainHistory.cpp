// The main window's undo and redo commands, the memory budget of the documents' histories, and the
// question before a changed document closes.
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "dataset/mApp.h"
#include "tasks/mTasks.h"
#include "ui/NoteLabel.h"
#include "ui/mDokument.h"
#include "ui/mainMorvel.h"

namespace {

// Takes the file-name part of the document's dataset path and decodes it the way Qt decodes local
// file names, for use in the Polish messages.
QString shownFileName(const TDokument* document) {
    const std::string name(fileNamePart(document->dataset()->fileName()));
    return QFile::decodeName(QByteArray::fromStdString(name));
}

enum class Answer { Save, Discard, Cancel };

// One question covers one or two documents: for files a.txt and b.txt the text reads "Zapisać
// zmiany w pliku a.txt i w pliku b.txt?". Yes is the default, so Return saves, and Escape cancels.
Answer askToSave(QWidget* parent, const std::vector<TDokument*>& documents) {
    QStringList names;
    for (const TDokument* d : documents) names << shownFileName(d);
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Morvel"),
        QStringLiteral("Zapisać zmiany w pliku %1?").arg(names.join(QStringLiteral(" i w pliku "))),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Save;
        case QMessageBox::No:
            return Answer::Discard;
        // Any result other than Yes or No, such as the box being closed, counts as Cancel.
        default:
            return Answer::Cancel;
    }
}

}  // namespace

// Gives the new document the current byte budget and routes its close requests through mayClose. A
// failed save before closing stops quitting, and the document's destruction schedules
// documentClosed with a zero timer, so it runs from the event loop once the destruction in
// progress has finished.
void TmMorvel::watchHistory(TDokument* document) {
    document->setHistoryBudget(settings_.undoBudgetBytes());
    document->setCloseGuard([this](TDokument& d) { return mayClose(&d); });
    connect(document, &TDokument::historyChanged, this, &TmMorvel::historyChanged);
    connect(document, &TDokument::historyNote, historyNote_, &NoteLabel::setNote);
    connect(document, &TDokument::saveBeforeCloseFailed, this, [this] { quitting_ = false; });
    connect(document, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &TmMorvel::documentClosed); });
}

// All open documents' histories are trimmed together against one shared budget, not each against
// its own; the Undo and Redo captions are refreshed afterwards.
void TmMorvel::historyChanged() {
    std::vector<ChangeHistory*> histories;
    for (TDokument* d : documents()) histories.push_back(&d->history());
    keepWithinBudget(histories, settings_.undoBudgetBytes());
    updateHistoryCommands();
}

// With no active document, or a busy one, both commands go off; otherwise each is enabled only
// when a step exists and shows its name, e.g. "Cofnij: <step name>".
void TmMorvel::updateHistoryCommands() {
    const TDokument* d = activeDocument();
    const bool idle = d && !d->isBusy();
    const ChangeStep* back = idle ? d->history().nextUndo() : nullptr;
    const ChangeStep* again = idle ? d->history().nextRedo() : nullptr;
    auto show = [](QAction* a, const QString& caption, const ChangeStep* step) {
        a->setEnabled(step != nullptr);
        a->setText(step ? caption + QStringLiteral(": ") + QString::fromStdString(step->name()) : caption);
    };
    show(action("Undo1"), QStringLiteral("Cofnij"), back);
    show(action("Redo1"), QStringLiteral("Ponów"), again);
}

QString TmMorvel::historyNote() const {
    return historyNote_->note();
}

void TmMorvel::undo() {
    stepHistory(false);
}

void TmMorvel::redo() {
    stepHistory(true);
}

// A step of a pair goes back (or forward) on both documents, and only while it is the next one of both.
void TmMorvel::stepHistory(bool forward) {
    TDokument* d = activeDocument();
    if (!d || d->isBusy()) return;
    auto next = [forward](const TDokument* doc) {
        return forward ? doc->history().nextRedo() : doc->history().nextUndo();
    };
    const ChangeStep* step = next(d);
    if (!step) return;
    // A linked step involves the partner only while the document is still paired; an unlinked
    // step, or one on an unpaired document, touches the active document alone.
    TDokument* partner = step->link() && d->isPaired() ? partnerOf(d) : nullptr;
    if (partner) {
        if (partner->isBusy()) return;
        const ChangeStep* other = next(partner);
        // Both next steps must carry the same link. Otherwise the partner has later changes of its
        // own in the way, the note names the partner's file and what to do first, and neither
        // document changes.
        if (!other || other->link() != step->link()) {
            historyNote_->setNote(
                QStringLiteral("Zmiana „%1” dotyczy obu plików pary: najpierw %2 późniejsze zmiany pliku %3")
                    .arg(QString::fromStdString(step->name()),
                         forward ? QStringLiteral("ponów") : QStringLiteral("cofnij"),
                         shownFileName(partner)));
            return;
        }
    }
    // The note is cleared before stepping, so an earlier refusal does not stay on the status bar.
    historyNote_->setNote(QString());
    // The active document steps first and then the partner; the null partner of a single-document
    // step is skipped.
    for (TDokument* doc : {d, partner}) {
        if (!doc) continue;
        if (forward)
            doc->redo();
        else
            doc->undo();
    }
}

// ---- closing ----

bool TmMorvel::mayClose(TDokument* document) {
    // An unmodified document closes at once. While all documents are closing, a modified, idle
    // partner is asked in the same question, so one answer covers the pair.
    if (!document->isModified()) return true;
    std::vector<TDokument*> asked = {document};
    if (TDokument* partner = document->isPaired() ? partnerOf(document) : nullptr;
        closingAll_ && partner && partner->isModified() && !partner->isBusy())
        asked.push_back(partner);
    switch (askToSave(this, asked)) {
        case Answer::Discard:
            for (TDokument* d : asked) d->discardChanges();
            return true;
        // Cancel stops a close-all and a quit in progress as well as this close.
        case Answer::Cancel:
            closingAll_ = false;
            quitting_ = false;
            return false;
        // Saving starts writes and refuses the close for now; each document is marked to close
        // once its write ends.
        case Answer::Save:
            saveBeforeClose(asked);
            return false;
    }
    // Reached only with a value outside the three answers; the document then stays open.
    return false;
}

// Each document is marked to close when saved before its write starts, into the save folder under
// its own file-name part.
void TmMorvel::saveBeforeClose(const std::vector<TDokument*>& list) {
    for (TDokument* d : list) {
        d->closeWhenSaved();
        startWrite(inSaveFolder(fileNamePart(d->dataset()->fileName())), d);
    }
}

// Refreshes the history commands and clears the file note when no document is active. While
// quitting, the window closes only when no document is still saving before closing and none remain
// open.
void TmMorvel::documentClosed() {
    updateHistoryCommands();
    if (!activeDocument()) fileNote_->setNote(QString());
    if (!quitting_) return;
    for (const TDokument* d : documents())
        if (d->savingBeforeClose()) return;
    if (documents().empty()) close();
}
