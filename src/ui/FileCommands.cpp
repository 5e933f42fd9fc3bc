// The main window's commands on files.
#include "ui/FileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

#include "core/TextMessage.h"
#include "dataset/DocumentRole.h"
#include "dataset/SettingsSteps.h"
#include "dataset/mApp.h"
#include "tasks/ChangeTask.h"
#include "tasks/mTasks.h"
#include "ui/DocumentArea.h"
#include "ui/MorvelSettings.h"
#include "ui/SaveKeyQuestion.h"
#include "ui/mDokument.h"
#include "ui/mNoweDane.h"

// QFile::encodeName gives the local 8-bit form the program's files take; shownFileName below turns
// it back.
std::string localFileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString shownFileName(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

namespace {

// The absolute folder with native separators and a trailing separator: "/home/u/a.data" gives
// "/home/u/".
QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + QDir::separator();
}

// The partner's name after Save As.
std::string partnerName(const std::string& newName, const TDokument& partner) {
    // The partner's new name comes from the new name, the partner's format, whether it is the test
    // file, and its current name.
    const mApp& data = *partner.dataset();
    return partnerFileName(newName, data.getOption().formatType, partner.isTest(), data.fileName());
}

}  // namespace

FileCommands::FileCommands(MorvelSettings& settings, const FileChooser& chooser, DocumentArea* area,
                           QWidget* parent)
    : QObject(parent), settings_(settings), chooser_(chooser), area_(area), parent_(parent) {}

// A slash is added only when SavePath has none, so "/data" and "iris.data" give "/data/iris.data";
// an empty name gives the folder alone, and an empty SavePath leaves the name relative.
std::string FileCommands::inSaveFolder(std::string_view name) const {
    std::string path = localFileName(settings_.SavePath);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

void FileCommands::startWrite(const std::string& path, TDokument* document) {
    (new pWrite(path, document))->launch(document->priority());
}

void FileCommands::startPairWrite(TDokument* document, const std::string& path, TDokument* partner,
                                  const std::string& partnerPath) {
    // Whichever document is active, the task gets the training file first and the test file
    // second.
    TDokument* training = document->isTest() ? partner : document;
    TDokument* test = document->isTest() ? document : partner;
    const std::string& trainingPath = document->isTest() ? partnerPath : path;
    const std::string& testPath = document->isTest() ? path : partnerPath;
    (new pWritePair(trainingPath, training, testPath, test))->launch(document->priority());
}

void FileCommands::newData() {
    TNoweDane dialog({100, 10, 5, 1}, parent_);
    dialog.exec();
    const std::array<int, 4> block = dialog.block();
    // A first value of zero or less adds no document.
    if (block[0] <= 0) return;
    TDokument* document = area_->addDocument("NoName.data");
    // The count includes the document just added.
    document->setWindowTitle(QStringLiteral("NONAME%1").arg(area_->documents().size()));
    try {
        document->dataset()->generateRandomData(block[0], block[1], block[2], block[3] > 0);
    } catch (const TextMessage& e) {
        // A generation failure is reported, but the document is still marked unsaved and shown.
        reportError(e.text());
    }
    document->markUnsaved();
    document->showData();
}

void FileCommands::open() {
    FileRequest request;
    request.title = QStringLiteral("Otwórz plik");
    request.filters = datasetFilters();
    request.filterIndex = settings_.PageIndex;
    request.folder = settings_.LoadPath;
    const FileChoice choice = chooser_(request);
    if (choice.accepted) openFile(choice.fileName, readOptions(choice));
    // Stored even when the dialog was cancelled, so the next dialog opens on the filter last
    // selected.
    settings_.PageIndex = choice.filterIndex;
}

TDokument* FileCommands::openFile(const QString& fileName, const ReadOptions& options) {
    // Not a regular file: nullptr, which openFiles lists as missing, and LoadPath stays as it was.
    if (!QFileInfo(fileName).isFile()) return nullptr;
    settings_.LoadPath = folderOf(fileName);
    const std::string path = localFileName(fileName);
    TDokument* document = area_->addDocument(path);
    DocumentRole role = document->role();
    // Whether the document is the test file of a pair is judged from the file name alone.
    role.isTest = isTestFileName(path);
    document->setRole(role);
    // Busy before the read task runs, so that the show task started below waits for the data.
    document->markBusy(true);
    (new pRead(path, document, options))->launch(document->priority());
    // Pairing is tried only when another document is already open.
    if (area_->documents().size() > 1) area_->pairNewDocument(document);
    document->showData();
    // The new document is active and busy until its data are shown.
    document->activated();
    emit opened(QFileInfo(fileName).absoluteFilePath());
    return document;
}

QString documentFolder(const TDokument* document, const MorvelSettings& settings) {
    const QString name = shownFileName(document->dataset()->fileName());
    const QFileInfo file(name);
    // A name without a folder, or a folder that cannot be written, falls back to SavePath.
    if (!name.contains(QLatin1Char('/')) || !QFileInfo(file.absolutePath()).isWritable())
        return settings.SavePath;
    return folderOf(name);
}

void FileCommands::noteSaved(const std::vector<TDokument*>& list) {
    QStringList names;
    for (const TDokument* d : list) names << shownFileName(fileNamePart(d->dataset()->fileName()));
    emit note(QStringLiteral("Zapis do folderu %1: %2")
                  .arg(QDir::toNativeSeparators(shownFileName(inSaveFolder({}))),
                       names.join(QStringLiteral(" i "))));
}

void FileCommands::save() {
    TDokument* document = area_->activeDocument();
    if (!document) return;
    TDokument* partner = document->isPaired() ? area_->partnerOf(document) : nullptr;
    // Nothing is written while either document of a pair has a task running.
    if (anyBusy(document, partner)) return;
    const std::string path = inSaveFolder(fileNamePart(document->dataset()->fileName()));
    if (partner)
        startPairWrite(document, path, partner, inSaveFolder(fileNamePart(partner->dataset()->fileName())));
    else
        startWrite(path, document);
    noteSaved(partner ? std::vector{document, partner} : std::vector{document});
}

void FileCommands::saveByKey(const std::function<void()>& undo) {
    TDokument* document = area_->activeDocument();
    // Falls back to a plain save when no document is active, the question is turned off, or it was
    // answered already in this run.
    if (!document || !settings_.CtrlZQuestion || saveKeySettled_) return save();
    TDokument* partner = document->isPaired() ? area_->partnerOf(document) : nullptr;
    if (anyBusy(document, partner)) return;
    SaveKeyQuestion question;
    // Lists only files already present in the save folder; the partner may be null and is then
    // skipped.
    for (const TDokument* d : {document, partner})
        if (d && QFileInfo::exists(shownFileName(inSaveFolder(fileNamePart(d->dataset()->fileName())))))
            question.files << shownFileName(fileNamePart(d->dataset()->fileName()));
    if (question.files.isEmpty()) return save();  // nothing is written over
    question.folder = QDir::toNativeSeparators(shownFileName(inSaveFolder({})));
    // Undo is offered only when the history has a change to take back.
    question.canUndo = document->history().nextUndo() != nullptr;
    bool dontAskAgain = false;
    const SaveKeyAnswer answer = askAboutSaveKey(parent_, question, &dontAskAgain);
    // Turns the question off in the settings for good, even when the answer is Cancel.
    if (dontAskAgain) settings_.CtrlZQuestion = false;
    if (answer == SaveKeyAnswer::Cancel) return;
    // After any answer but Cancel, later presses of the key save without asking.
    saveKeySettled_ = true;
    if (answer == SaveKeyAnswer::Save)
        save();
    else
        undo();
}

void FileCommands::saveAs() {
    TDokument* document = area_->activeDocument();
    if (!document) return;
    TDokument* partner = document->isPaired() ? area_->partnerOf(document) : nullptr;
    if (anyBusy(document, partner)) return;
    FileRequest request;
    request.save = true;
    request.title = QStringLiteral("Zapisz plik ") + shownFileName(document->dataset()->fileName());
    request.proposedName = shownFileName(document->dataset()->fileName());
    request.filters = datasetFilters();
    request.filterIndex = settings_.PageIndex;
    request.folder = settings_.SavePath;
    request.encoding = document->encoding();
    const FileChoice choice = chooser_(request);
    settings_.PageIndex = choice.filterIndex;
    if (!choice.accepted) return;
    settings_.SavePath = folderOf(choice.fileName);
    const std::string path = localFileName(choice.fileName);
    const std::optional<FormatType> layout = saveLayout(choice, document->dataset()->getOption().formatType);
    const TextEncoding encoding = saveEncoding(choice, document->encoding());
    // With no encoding to change in either document, no task runs and the save settles at once.
    if (encoding == document->encoding() && (!partner || encoding == partner->encoding()))
        return settleSaveAs(document, partner, layout, path);
    // The documents take the encoding first (a step each); the layout, the name and the file follow once
    // both hold it. A text the encoding cannot hold is refused in a "Błąd" box, and nothing else changes.
    auto* task = new ChangeTask(document, [encoding](mApp& data) { return encodingStep(data, encoding); });
    if (partner) task->then(partner, [encoding](mApp& data) { return encodingStep(data, encoding); });
    task->afterwards([this, document = QPointer<TDokument>(document), partner = QPointer<TDokument>(partner),
                      hadPartner = partner != nullptr, encoding, layout, path](TaskDocument&) {
        if (!document || document->encoding() != encoding) return;
        if (hadPartner && (!partner || partner->encoding() != encoding)) return;
        settleSaveAs(document, partner, layout, path);
    });
    task->launch(document->priority());
}

void FileCommands::settleSaveAs(TDokument* document, TDokument* partner, std::optional<FormatType> layout,
                                const std::string& path) {
    if (layout) {
        const bool mine = document->applyPreset(*layout);
        const bool theirs = partner && partner->applyPreset(*layout);
        // Only when both documents took the layout are their newest changes tied by one link.
        if (mine && theirs) {
            const std::uint64_t link = newChangeLink();
            document->history().linkNewest(link);
            partner->history().linkNewest(link);
        }
    }
    // Only the bare file name is kept in the dataset; the folder lives in SavePath.
    document->dataset()->setFileName(std::string(fileNamePart(path)));
    document->updateTitle();
    writeAs(document, partner, path);
}

void FileCommands::writeAs(TDokument* document, TDokument* partner, const std::string& path) {
    const std::string name(fileNamePart(path));
    const std::string newName = partner ? partnerName(name, *partner) : std::string();
    if (!partner) {
        startWrite(path, document);
        noteSaved({document});
    } else if (newName == name) {
        // Both files under one name would overwrite each other: the partner is not written.
        startWrite(path, document);
        noteSaved({document});
        reportError(QStringLiteral("Plik testowy i treningowy miałyby tę samą nazwę %1.\n"
                                   "Drugi plik pary nie został zapisany.")
                        .arg(shownFileName(name)));
    } else {
        partner->dataset()->setFileName(newName);
        partner->updateTitle();
        // SavePath was set to the chosen folder just before, so the partner is written beside the
        // chosen file.
        startPairWrite(document, path, partner, inSaveFolder(newName));
        noteSaved({document, partner});
    }
}

void FileCommands::openFiles(const QStringList& fileNames) {
    QStringList missing;
    for (const QString& name : fileNames)
        if (!openFile(QFileInfo(name).absoluteFilePath())) missing << QDir::toNativeSeparators(name);
    if (!missing.isEmpty())
        reportError((missing.size() == 1 ? QStringLiteral("Nie znaleziono pliku:\n")
                                         : QStringLiteral("Nie znaleziono plików:\n")) +
                    missing.join(QLatin1Char('\n')));
}

void FileCommands::saveToFolder(TDokument* document) {
    // The partner is left alone, and no busy check is made here.
    startWrite(inSaveFolder(fileNamePart(document->dataset()->fileName())), document);
}
