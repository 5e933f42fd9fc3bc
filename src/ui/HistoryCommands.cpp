// The undo history of the documents and the question before a changed document closes.
#include "ui/HistoryCommands.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "dataset/mApp.h"
#include "ui/DocumentArea.h"
#include "ui/NoteLabel.h"
#include "ui/mDokument.h"

namespace {

// Decodes the dataset's fileNamePart with QFile::decodeName, the counterpart of the encodeName
// used for stored names, so names outside ASCII show correctly.
QString shownFileName(const TDokument* document) {
    const std::string name(fileNamePart(document->dataset()->fileName()));
    return QFile::decodeName(QByteArray::fromStdString(name));
}

enum class Answer { Save, Discard, Cancel };

// One question covers every document given. For a.data and b.data it reads "Zapisać zmiany w pliku
// a.data i w pliku b.data?". Enter means Tak and Escape means Anuluj.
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
        // Every result other than Tak or Nie counts as Anuluj, including closing the box itself.
        default:
            return Answer::Cancel;
    }
}

}  // namespace

HistoryCommands::HistoryCommands(DocumentArea* area, QAction* undo, QAction* redo, NoteLabel* note,
                                 std::size_t budget, std::function<void(TDokument*)> saveToFolder,
                                 QWidget* parent)
    : QObject(parent),
      area_(area),
      undo_(undo),
      redo_(redo),
      note_(note),
      budget_(budget),
      saveToFolder_(std::move(saveToFolder)),
      parent_(parent) {}

// The close guard sends each close of the document through mayClose. A failed save-before-close
// clears quitting_, so the program does not end with that document still open.
void HistoryCommands::watch(TDokument* document) {
    document->setHistoryBudget(budget_);
    document->setCloseGuard([this](TDokument& d) { return mayClose(&d); });
    connect(document, &TDokument::historyChanged, this, &HistoryCommands::historyChanged);
    connect(document, &TDokument::historyNote, note_, &NoteLabel::setNote);
    connect(document, &TDokument::saveBeforeCloseFailed, this, [this] { quitting_ = false; });
    // closed() is queued for the event loop so that it runs after the destruction in progress has
    // returned, not in the middle of it.
    connect(document, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &HistoryCommands::closed); });
}

// The histories of all open documents go to keepWithinBudget together, so budget_ limits their sum
// rather than each history on its own.
void HistoryCommands::historyChanged() {
    std::vector<ChangeHistory*> histories;
    for (TDokument* d : area_->documents()) histories.push_back(&d->history());
    keepWithinBudget(histories, budget_);
    update();
}

void HistoryCommands::update() {
    const TDokument* d = area_->activeDocument();
    // While no document is active or the active one is busy, both commands are disabled and show
    // just their bare caption.
    const bool idle = d && !d->isBusy();
    const ChangeStep* back = idle ? d->history().nextUndo() : nullptr;
    const ChangeStep* again = idle ? d->history().nextRedo() : nullptr;
    auto show = [](QAction* a, const QString& caption, const ChangeStep* step) {
        a->setEnabled(step != nullptr);
        a->setText(step ? caption + QStringLiteral(": ") + QString::fromStdString(step->name()) : caption);
    };
    show(undo_, QStringLiteral("Cofnij"), back);
    show(redo_, QStringLiteral("Ponów"), again);
}

void HistoryCommands::undo() {
    step(false);
}

void HistoryCommands::redo() {
    step(true);
}

// A step of a pair goes back (or forward) on both documents, and only while it is the next one of both.
void HistoryCommands::step(bool forward) {
    TDokument* d = area_->activeDocument();
    if (!d || d->isBusy()) return;
    auto next = [forward](const TDokument* doc) {
        return forward ? doc->history().nextRedo() : doc->history().nextUndo();
    };
    const ChangeStep* step = next(d);
    if (!step) return;
    // A partner is taken only when the step is linked and the document is paired. A step without a
    // link moves this document alone.
    TDokument* partner = step->link() && d->isPaired() ? area_->partnerOf(d) : nullptr;
    if (partner) {
        if (partner->isBusy()) return;
        const ChangeStep* other = next(partner);
        // Example: change X touched both files, and change Y came later on the partner only. Undo
        // on this document finds X, but the partner's next undo is Y. The links differ, so nothing
        // moves and the note asks to undo Y first.
        if (!other || other->link() != step->link()) {
            note_->setNote(
                QStringLiteral("Zmiana „%1” dotyczy obu plików pary: najpierw %2 późniejsze zmiany pliku %3")
                    .arg(QString::fromStdString(step->name()),
                         forward ? QStringLiteral("ponów") : QStringLiteral("cofnij"),
                         shownFileName(partner)));
            return;
        }
    }
    note_->setNote(QString());
    // The document goes first and the partner second. A null partner, as for an unlinked step, is
    // skipped.
    for (TDokument* doc : {d, partner}) {
        if (!doc) continue;
        if (forward)
            doc->redo();
        else
            doc->undo();
    }
}

// ---- closing ----

bool HistoryCommands::mayClose(TDokument* document) {
    // An unmodified document closes without a question.
    if (!document->isModified()) return true;
    std::vector<TDokument*> asked = {document};
    // The partner is asked about only while closeEvery runs, and only when it is modified and not
    // busy, so a pair gets one question.
    if (TDokument* partner = document->isPaired() ? area_->partnerOf(document) : nullptr;
        closingAll_ && partner && partner->isModified() && !partner->isBusy())
        asked.push_back(partner);
    switch (askToSave(parent_, asked)) {
        case Answer::Discard:
            for (TDokument* d : asked) d->discardChanges();
            return true;
        case Answer::Cancel:
            // Clearing closingAll_ makes the loop in closeEvery stop after this document.
            closingAll_ = false;
            quitting_ = false;
            return false;
        // The document is not closed yet; closeWhenSaved lets it close once saveToFolder_'s write
        // has finished.
        case Answer::Save:
            for (TDokument* d : asked) {
                d->closeWhenSaved();
                saveToFolder_(d);
            }
            return false;
    }
    return false;
}

bool HistoryCommands::closeEvery() {
    bool allClosed = true;
    closingAll_ = true;
    for (TDokument* d : area_->documents()) {
        // close() is called before the && so that every document is asked, even after an earlier
        // one refused.
        allClosed = d->close() && allClosed;
        if (!closingAll_) break;  // "Anuluj": everything else stays open as well
    }
    closingAll_ = false;
    for (TDokument* d : area_->documents()) d->keepChanges();
    // A document waiting for its save refused to close, so it keeps this false.
    return allClosed && area_->documents().empty();
}

bool HistoryCommands::savingAny() const {
    for (const TDokument* d : area_->documents())
        if (d->savingBeforeClose()) return true;
    return false;
}

void HistoryCommands::closed() {
    update();
    emit documentClosed();
    // The program ends only when no save-before-close is still running and no document is left.
    if (quitting_ && !savingAny() && area_->documents().empty()) emit everyDocumentClosed();
}
