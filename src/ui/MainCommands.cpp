// The main window's commands on files, pairs and transformations.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <algorithm>

#include "core/TextMessage.h"
#include "dataset/PairTransform.h"
#include "dataset/mApp.h"
#include "tasks/ChangeTask.h"
#include "tasks/mTasks.h"
#include "ui/NoteLabel.h"
#include "ui/RecentFiles.h"
#include "ui/SaveKeyQuestion.h"
#include "ui/mDokument.h"
#include "ui/mNoweDane.h"
#include "ui/mainMorvel.h"

namespace {

// Converts a Qt path into the local 8-bit encoding that the dataset and the tasks use.
std::string localName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Passes the length explicitly, so the string_view needs no terminating zero.
QString shownName(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

// Returns the absolute folder in native separators with a separator at the end, for example
// "/home/u/" for "/home/u/x.data".
QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + QDir::separator();
}

// The partner's name after Save As.
std::string partnerName(const std::string& newName, const TDokument& partner) {
    const mApp& data = *partner.dataset();
    // The partner's new name is derived from the chosen name, the partner's format, its test flag
    // and its current name.
    return partnerFileName(newName, data.getOption().formatType, partner.isTest(), data.fileName());
}

}  // namespace

// Example: SavePath "/tmp/out/" and name "a.data" give "/tmp/out/a.data". An empty SavePath gives
// the bare name. inSaveFolder({}) gives the folder itself.
std::string TmMorvel::inSaveFolder(std::string_view name) const {
    std::string path = localName(settings_.SavePath);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

void TmMorvel::startWrite(const std::string& path, TDokument* document) {
    (new pWrite(path, document))->launch(document->priority());
}

// Sorts the two documents so that pWritePair always gets the training file first, whichever
// document is active. The priority comes from the active document.
void TmMorvel::startPairWrite(TDokument* document, const std::string& path, TDokument* partner,
                              const std::string& partnerPath) {
    TDokument* training = document->isTest() ? partner : document;
    TDokument* test = document->isTest() ? document : partner;
    const std::string& trainingPath = document->isTest() ? partnerPath : path;
    const std::string& testPath = document->isTest() ? path : partnerPath;
    (new pWritePair(trainingPath, training, testPath, test))->launch(document->priority());
}

TDokument* TmMorvel::addDocument(const std::string& fileName) {
    auto* document = new TDokument(this, fileName);
    area_->addSubWindow(document);
    document->show();
    DocumentRole role;
    // The starting pairNumber is the document's place in the list, for example 2 for the third
    // document open.
    role.pairNumber = int(documents().size()) - 1;
    document->setRole(role);
    watchHistory(document);
    // The partner is looked up each time it is needed, because pairing can change after the
    // document is added.
    document->setPartnerFinder([this, document] { return partnerOf(document); });
    connect(document, &TDokument::commandNote, this, &TmMorvel::setCommandNote);
    // The grid's own commands: in the document menu, and in the menu of a column's number.
    document->addGridCommands(
        {action("CopyBlock1"), action("PasteBlock1"), action("ClearBlock1"), nullptr, action("SortUp1"),
         action("SortDown1")},
        {action("SortUp1"), action("SortDown1"), nullptr, action("CopyBlock1"), action("ClearBlock1")});
    // The note shown is the active document's.
    connect(document, &TDokument::fileWarning, this, [this, document](const QString& note) {
        // Warnings from a document in the background are dropped, so they cannot overwrite the
        // active document's note.
        if (activeDocument() == document) fileNote_->setNote(note);
    });
    return document;
}

// Either pointer may be null; a null one never counts as busy.
bool TmMorvel::refusedBusy(const TDokument* document, const TDokument* partner) const {
    return (document && document->isBusy()) || (partner && partner->isBusy());
}

void TmMorvel::newData() {
    std::array<int, 4> block = {100, 10, 5, 1};
    TNoweDane dialog(block, this);
    dialog.exec();
    // Only block[0] decides whether data are made; the result of exec is not used.
    if (block[0] <= 0) return;
    TDokument* document = addDocument("NoName.data");
    // The title counts the open documents, for example NONAME3 when this is the third.
    document->setWindowTitle(QStringLiteral("NONAME%1").arg(documents().size()));
    try {
        document->dataset()->generateRandomData(block[0], block[1], block[2], block[3] > 0);
    } catch (const TextMessage& e) {
        // When generation fails, the document stays open and is still marked unsaved and shown.
        reportError(e.text());
    }
    document->markUnsaved();
    document->showData();
}

void TmMorvel::open() {
    FileRequest request;
    request.title = QStringLiteral("Otwórz plik");
    request.filters = datasetFilters();
    request.filterIndex = settings_.PageIndex;
    request.folder = settings_.LoadPath;
    const FileChoice choice = chooser_(request);
    if (choice.accepted) openFile(choice.fileName);
    // The chosen filter is remembered even when the dialog was cancelled.
    settings_.PageIndex = choice.filterIndex;
}

TDokument* TmMorvel::openFile(const QString& fileName) {
    // A path that is missing or is not a regular file opens nothing and returns nullptr.
    if (!QFileInfo(fileName).isFile()) return nullptr;
    settings_.LoadPath = folderOf(fileName);
    const std::string path = localName(fileName);
    TDokument* document = addDocument(path);
    DocumentRole role = document->role();
    // Whether the document is the test file comes from its file name alone.
    role.isTest = isTestFileName(path);
    document->setRole(role);
    // Busy before the read task runs, so that the show task started below waits for the data.
    document->markBusy(true);
    (new pRead(path, document))->launch(document->priority());
    // Pairing is tried only when another document is open to pair with.
    if (documents().size() > 1) pairNewDocument(document);
    document->showData();
    enableCommands();
    // The new document is active and busy until its data are shown.
    document->activated();
    recent_->add(QFileInfo(fileName).absoluteFilePath());
    return document;
}

QString TmMorvel::documentFolder(const TDokument* document) const {
    const QString name = shownName(document->dataset()->fileName());
    const QFileInfo file(name);
    // Falls back to the save folder when the stored name has no '/', as with "NoName.data" or a
    // name set by Save As, or when its folder is not writable.
    if (!name.contains(QLatin1Char('/')) || !QFileInfo(file.absolutePath()).isWritable())
        return settings_.SavePath;
    return folderOf(name);
}

void TmMorvel::noteSaved(const std::vector<TDokument*>& list) {
    QStringList names;
    // The note lists the names only, joined with " i ", after the save folder.
    for (const TDokument* d : list) names << shownName(fileNamePart(d->dataset()->fileName()));
    setCommandNote(
        QStringLiteral("Zapis do folderu %1: %2")
            .arg(QDir::toNativeSeparators(shownName(inSaveFolder({}))), names.join(QStringLiteral(" i "))));
}

void TmMorvel::save() {
    TDokument* document = activeDocument();
    if (!document) return;
    TDokument* partner = document->isPaired() ? partnerOf(document) : nullptr;
    if (refusedBusy(document, partner)) return;
    // Save always writes into the save folder under the file's name part, not back to where the
    // file was opened.
    const std::string path = inSaveFolder(fileNamePart(document->dataset()->fileName()));
    if (partner)
        startPairWrite(document, path, partner, inSaveFolder(fileNamePart(partner->dataset()->fileName())));
    else
        startWrite(path, document);
    noteSaved(partner ? std::vector{document, partner} : std::vector{document});
}

void TmMorvel::saveByKey() {
    TDokument* document = activeDocument();
    // Saves at once when there is no document, when the question is switched off, or when it was
    // already answered during this run.
    if (!document || !settings_.CtrlZQuestion || saveKeySettled_) return save();
    TDokument* partner = document->isPaired() ? partnerOf(document) : nullptr;
    if (refusedBusy(document, partner)) return;
    SaveKeyQuestion question;
    // Only files that already exist in the save folder are listed, because only these would be
    // overwritten.
    for (const TDokument* d : {document, partner})
        if (d && QFileInfo::exists(shownName(inSaveFolder(fileNamePart(d->dataset()->fileName())))))
            question.files << shownName(fileNamePart(d->dataset()->fileName()));
    if (question.files.isEmpty()) return save();  // nothing is written over
    question.folder = QDir::toNativeSeparators(shownName(inSaveFolder({})));
    question.canUndo = document->history().nextUndo() != nullptr;
    bool dontAskAgain = false;
    const SaveKeyAnswer answer = askAboutSaveKey(this, question, &dontAskAgain);
    // "Don't ask again" is stored even when the answer is Anuluj.
    if (dontAskAgain) settings_.CtrlZQuestion = false;
    if (answer == SaveKeyAnswer::Cancel) return;
    // Only an answer other than Anuluj settles the question for the rest of the run.
    saveKeySettled_ = true;
    if (answer == SaveKeyAnswer::Save)
        save();
    else
        undo();
}

void TmMorvel::saveAs() {
    TDokument* document = activeDocument();
    if (!document) return;
    TDokument* partner = document->isPaired() ? partnerOf(document) : nullptr;
    if (refusedBusy(document, partner)) return;
    FileRequest request;
    request.save = true;
    request.title = QStringLiteral("Zapisz plik ") + shownName(document->dataset()->fileName());
    request.proposedName = shownName(document->dataset()->fileName());
    request.filters = datasetFilters();
    request.filterIndex = settings_.PageIndex;
    request.folder = settings_.SavePath;
    const FileChoice choice = chooser_(request);
    if (choice.accepted) {
        settings_.SavePath = folderOf(choice.fileName);
        const std::string path = localName(choice.fileName);
        const std::string name(fileNamePart(path));
        // The dataset keeps only the name part; the full path serves the write alone.
        document->dataset()->setFileName(name);
        document->updateTitle();
        // Computed before the test below, so that a pair whose derived name equals the chosen one
        // can be caught.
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
                            .arg(shownName(name)));
        } else {
            partner->dataset()->setFileName(newName);
            partner->updateTitle();
            startPairWrite(document, path, partner, inSaveFolder(newName));
            noteSaved({document, partner});
        }
    }
    // Like open, keeps the chosen filter even after a cancel.
    settings_.PageIndex = choice.filterIndex;
}

namespace {

// A run that changed nothing says so in the status bar: which documents, and that nothing is to be undone.
ChangeTask::UnchangedNote unchangedNote(QPointer<QObject> main, const TransformSettings& settings) {
    // Type1 maps to 1; every other kind maps to 2.
    const int type = settings.kind == TransformKind::Type1 ? 1 : 2;
    return [main, type](const std::vector<bool>& unchanged) {
        UnchangedScope scope = UnchangedScope::Document;
        // With two flags, the first is the training document and the second the test document, in
        // the order the pair's steps run. {true, true} gives Pair, {true, false} gives Training,
        // and {false, true} gives Test.
        if (unchanged.size() == 2)
            scope = unchanged[0] && unchanged[1] ? UnchangedScope::Pair
                    : unchanged[0]               ? UnchangedScope::Training
                                                 : UnchangedScope::Test;
        sendMessage(main, Msg::StatusText, long(StatusText::Unchanged), unchangedParam(type, scope));
    };
}

}  // namespace

// On a paired document with its partner open, the training document first and then the test document
// with the training document's codes (whichever of the two is active); else on the document alone. Nothing
// while a document it needs is busy or the partner is missing.
void TmMorvel::transform(const TransformSettings& settings) {
    TDokument* document = activeDocument();
    if (!document) return;
    if (document->isPaired()) {
        TDokument* partner = partnerOf(document);
        // Nothing runs when the partner is missing or either document is busy.
        if (!partner || refusedBusy(document, partner)) return;
        TDokument* test = document->isTest() ? document : partner;
        TDokument* training = document->isTest() ? partner : document;
        // One PairTransform is shared by both steps, so the test step can use the codes that the
        // training step worked out.
        auto pair = std::make_shared<PairTransform>(settings);
        (new ChangeTask(training, [pair](mApp& data) { return pair->trainingStep(data); }))
            ->then(test, [pair](mApp& data) { return pair->testStep(data); })
            ->whenUnchanged(unchangedNote(this, settings))
            ->launch(document->priority());
    } else if (!document->isBusy()) {
        // The settings are copied into the step, so it does not depend on the caller's object
        // after launch.
        auto* task =
            new ChangeTask(document, [settings](mApp& data) { return transformStep(data, settings); });
        // The replacement's status text comes with the type-1 transformation of one document.
        if (settings.kind == TransformKind::Type1) task->announce(StatusText::Replacing);
        task->whenUnchanged(unchangedNote(this, settings))->launch(document->priority());
    }
}

// ---- pairs ----

namespace {

// Keeps the order of documents(), so an index into the roles is also an index into the documents.
std::vector<DocumentRole> rolesOf(const std::vector<TDokument*>& list) {
    std::vector<DocumentRole> roles;
    for (const TDokument* d : list) roles.push_back(d->role());
    return roles;
}

}  // namespace

int TmMorvel::findPartner(int pairNumber, bool isTest) const {
    // Qualified with :: so that it calls the free function rather than this member of the same
    // name.
    return ::findPartner(rolesOf(documents()), pairNumber, isTest);
}

TDokument* TmMorvel::partnerOf(const TDokument* document) const {
    const int index = findPartner(document->pairNumber(), document->isTest());
    // A negative index means no partner, and that gives nullptr.
    return index < 0 ? nullptr : documents()[std::size_t(index)];
}

void TmMorvel::pairNewDocument(TDokument* document) {
    const std::vector<TDokument*> list = documents();
    std::vector<DocumentRole> roles = rolesOf(list);
    std::vector<std::string> names;
    for (const TDokument* d : list) names.push_back(d->dataset()->fileName());
    // The new document's position in the list, which the free pairNewDocument needs.
    const auto added = std::size_t(std::find(list.begin(), list.end(), document) - list.begin());
    ::pairNewDocument(roles, names, added);
    // The free function may change the role of any document, so every role is written back by
    // index.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->setRole(roles[i]);
}
