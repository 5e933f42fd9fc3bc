/*
 * Carries the active document's work to and from files: the encoding of its newest change saved as
 * an encoding file, an encoding file applied as a new change, and its replayable history written
 * as an executable shell script. Each command returns at once when no document is active or the
 * active one is busy. Each then asks chooseFile for a name in the document's folder. applyEncoding
 * runs its step in a ChangeTask and reads the result from an Outcome shared with the task's
 * callback. Results reach the status bar through the note signal.
 */
#include "ui/EncodingCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/TextMessage.h"
#include "dataset/EncodingFile.h"
#include "dataset/EncodingSteps.h"
#include "dataset/HistoryScript.h"
#include "io/FileBatch.h"
#include "tasks/ChangeTask.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/DocumentArea.h"
#include "ui/FileCommands.h"
#include "ui/MorvelSettings.h"
#include "ui/UnseenReportWindow.h"
#include "ui/mDokument.h"

namespace {

// Both encoding commands pass this as the first filter, which chooseFile selects by giving index
// 1.
const QString kEncodingFilter = QStringLiteral("Kodowanie (*.menc)");

// The dataset's bare file name, the file it was opened from and its replayable steps, the input
// historyScript turns into commands.
ScriptDocument scriptOf(const TDokument& document) {
    return {std::string(fileNamePart(document.dataset()->fileName())), document.openedFile(),
            document.history().replays()};
}

// Writes the script whole or not at all; it may be run as a program.
void writeScript(const QString& fileName, const std::string& text) {
    // The text is queued under its local 8-bit name and only reaches the disk at commit.
    FileBatch batch;
    batch.add(localFileName(fileName)).write(text);
    batch.commit();
    QFile file(fileName);
    // Adds the owner's execute bits to the permissions the file already has, keeping all others.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

}  // namespace

std::shared_ptr<const Encoding> lastEncoding(const TDokument& document) {
    // Scans from the newest entry back, skipping entries with no replay or no encoding; for
    // [standardization with encoding A, a filter without one] the result is A.
    const std::vector<ReplayEntry> steps = document.history().replays();
    for (auto e = steps.rbegin(); e != steps.rend(); ++e)
        if (e->replay && e->replay->encoding) return e->replay->encoding;
    return nullptr;
}

EncodingCommands::EncodingCommands(DocumentArea* area, MorvelSettings& settings, const FileChooser& chooser,
                                   QWidget* parent)
    : QObject(parent), area_(area), settings_(settings), chooser_(chooser), parent_(parent) {}

QString EncodingCommands::chooseFile(const TDokument& document, bool save, const QString& title,
                                     const QString& filter, const QString& suffix) {
    FileRequest request;
    request.save = save;
    request.title = title;
    request.filters = {filter, QStringLiteral("Wszystkie pliki (*)")};
    // Index 1 is the given filter, not "all files", which comes second.
    request.filterIndex = 1;
    request.folder = documentFolder(&document, settings_);
    // completeBaseName drops only the last suffix: "iris.data" with ".sh" proposes "iris.sh".
    if (save) request.proposedName = QFileInfo(document.shownName()).completeBaseName() + suffix;
    const FileChoice choice = chooser_(request);
    // A cancelled dialog or an empty name gives an empty string, which every caller takes as "do
    // nothing".
    if (!choice.accepted || choice.fileName.isEmpty()) return {};
    // The suffix is added only when the chosen name has none: "out" becomes "out.menc", while
    // "out.txt" stays as typed.
    if (save && QFileInfo(choice.fileName).suffix().isEmpty()) return choice.fileName + suffix;
    return choice.fileName;
}

// The encoding keeps the unseen policy of the settings, so that morvel-batch apply treats new values as
// the desktop does.
void EncodingCommands::saveEncoding() {
    TDokument* d = area_->activeDocument();
    if (!d || d->isBusy()) return;
    const std::shared_ptr<const Encoding> e = lastEncoding(*d);
    if (!e)
        return showMessage(MessageTitle::Attention,
                           QStringLiteral("Dokument „%1” nie ma zmiany, której kodowanie można zapisać.\n"
                                          "Kodowanie zostawia transformacja typ1 lub typ2, standaryzacja "
                                          "albo zastosowane kodowanie.")
                               .arg(d->shownName()),
                           parent_);
    const QString file =
        chooseFile(*d, true, QStringLiteral("Zapisz kodowanie"), kEncodingFilter,
                   QString::fromLatin1(kEncodingSuffix.data(), qsizetype(kEncodingSuffix.size())));
    if (file.isEmpty()) return;
    // A copy, so the encoding held by the history keeps its own unseen policy.
    Encoding kept = *e;
    kept.unseen = settings_.Unseen;
    try {
        ::saveEncoding(localFileName(file), kept);
    } catch (const TextMessage& m) {
        return reportError(m.text());
    }
    emit note(QStringLiteral("Kodowanie zapisane: %1").arg(QDir::toNativeSeparators(file)));
}

void EncodingCommands::applyEncoding() {
    TDokument* d = area_->activeDocument();
    if (!d || d->isBusy()) return;
    const QString file = chooseFile(*d, false, QStringLiteral("Zastosuj kodowanie"), kEncodingFilter, {});
    if (file.isEmpty()) return;
    std::shared_ptr<const Encoding> e;
    try {
        // Held as a shared const pointer so the step's lambda can keep it after this method
        // returns; a load failure is reported and no task starts.
        e = std::make_shared<const Encoding>(loadEncoding(localFileName(file)));
    } catch (const TextMessage& m) {
        return reportError(m.text());
    }
    // Copied at launch, so a change to the settings while the task runs does not reach it.
    const UnseenPolicy policy = settings_.Unseen;
    struct Outcome {
        bool applied = false;
        UnseenReport unseen;
    };
    // Shared by the step, which fills it on the task, and the callback that reads it afterwards;
    // when the step returns null, applied stays false and the callback stays silent.
    auto outcome = std::make_shared<Outcome>();
    const QString name = QFileInfo(file).fileName();
    (new ChangeTask(d,
                    [e, policy, outcome](mApp& data) {
                        auto step = applyEncodingStep(data, e, policy, &outcome->unseen);
                        outcome->applied = step != nullptr;
                        return step;
                    }))
        ->afterwards([self = QPointer<EncodingCommands>(this), outcome, name, policy](TaskDocument&) {
            // The QPointer is null when the commands object was destroyed before the task ended.
            if (!self || !outcome->applied) return;
            const QString source = QStringLiteral("kodowaniu „%1”").arg(name);
            // When showUnseenReport returns true, the note sums up the unseen values instead of
            // naming the file.
            if (showUnseenReport(outcome->unseen, source, policy, self->parent_))
                emit self->note(unseenNote(outcome->unseen));
            else
                emit self->note(QStringLiteral("Zastosowano kodowanie „%1”").arg(name));
        })
        ->launch(d->priority());
}

// On a document of a pair the partner's history goes with it: a step made from the partner's data (the PCA
// of a pair) needs the partner's steps before it.
void EncodingCommands::saveHistoryScript() {
    TDokument* d = area_->activeDocument();
    if (!d || d->isBusy()) return;
    TDokument* partner = d->isPaired() ? area_->partnerOf(d) : nullptr;
    std::optional<ScriptDocument> other;
    if (partner) other = scriptOf(*partner);
    std::string script;
    try {
        // The script is built before any dialog, so a history that cannot be scripted is refused
        // without asking for a file name.
        script = historyScript(scriptOf(*d), other ? &*other : nullptr);
    } catch (const TextMessage& m) {
        // A refusal is shown as an attention box, and no dialog opens.
        return showMessage(MessageTitle::Attention, fromCp1250(m.text()), parent_);
    }
    const QString file = chooseFile(*d, true, QStringLiteral("Zapisz historię jako skrypt"),
                                    QStringLiteral("Skrypt powłoki (*.sh)"), QStringLiteral(".sh"));
    if (file.isEmpty()) return;
    try {
        writeScript(file, script);
    } catch (const TextMessage& m) {
        return reportError(m.text());
    }
    emit note(QStringLiteral("Skrypt zapisany: %1").arg(QDir::toNativeSeparators(file)));
}
