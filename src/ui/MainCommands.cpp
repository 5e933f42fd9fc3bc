// The main window's commands on files, pairs and transformations.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

#include "core/TextMessage.h"
#include "dataset/mApp.h"
#include "tasks/TransformTasks.h"
#include "tasks/mTasks.h"
#include "ui/RecentFiles.h"
#include "ui/mDokument.h"
#include "ui/mNoweDane.h"
#include "ui/mainMorvel.h"

namespace {

std::string localName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString shownName(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + QDir::separator();
}

// The folder joined with a file name, with a separator between them when the folder lacks one.
std::string joinFolder(const QString& folder, std::string_view name) {
    std::string path = localName(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

// The partner's name after Save As: the new name with the partner's own suffix for its format and role;
// a user-defined format keeps the partner's own extension.
std::string partnerName(const std::string& newName, const TDokument& partner) {
    const FormatType type = partner.dataset()->getOption().formatType;
    if (type != FormatType::User) return replaceSuffix(newName, namedFormat(type).suffix(partner.isTest));
    const std::string own(fileNamePart(partner.dataset()->fileName()));
    const std::size_t point = own.find_last_of('.');
    return replaceSuffix(newName,
                         point == std::string::npos || point == 0 ? std::string() : own.substr(point));
}

void startWrite(const std::string& path, TDokument* document) {
    (new pWrite(path, document))->launch(document->documentPriority);
}

}  // namespace

TDokument* TmMorvel::addDocument(const std::string& fileName) {
    auto* document = new TDokument(this, fileName);
    area_->addSubWindow(document);
    document->show();
    document->pairNumber = int(documents().size()) - 1;
    return document;
}

bool TmMorvel::refusedBusy(const TDokument* document, const TDokument* partner) const {
    return (document && document->busy) || (partner && partner->busy);
}

void TmMorvel::newData() {
    std::array<int, 4> block = {100, 10, 5, 1};
    TNoweDane dialog(block, this);
    dialog.exec();
    if (block[0] <= 0) return;
    TDokument* document = addDocument("NoName.data");
    document->setWindowTitle(QStringLiteral("NONAME%1").arg(documents().size()));
    try {
        document->dataset()->generateRandomData(block[0], block[1], block[2], block[3] > 0);
    } catch (const TextMessage& e) {
        reportError(e.text());
    }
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
    settings_.PageIndex = choice.filterIndex;
}

TDokument* TmMorvel::openFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) return nullptr;
    settings_.LoadPath = folderOf(fileName);
    const std::string path = localName(fileName);
    TDokument* document = addDocument(path);
    document->isTest = isTestFileName(path);
    // Busy before the read task runs, so that the show task started below waits for the data.
    document->handleMessage(Msg::Busy, 0, 0);
    (new pRead(path, document))->launch(document->documentPriority);
    if (documents().size() > 1) pairNewDocument(document);
    document->showData();
    enableCommands();
    // The new document is active and busy until its data are shown.
    document->activated();
    recent_->add(QFileInfo(fileName).absoluteFilePath());
    return document;
}

void TmMorvel::save() {
    TDokument* document = activeDocument();
    if (!document) return;
    TDokument* partner = document->paired ? partnerOf(document) : nullptr;
    if (refusedBusy(document, partner)) return;
    startWrite(joinFolder(settings_.SavePath, fileNamePart(document->dataset()->fileName())), document);
    if (partner)
        startWrite(joinFolder(settings_.SavePath, fileNamePart(partner->dataset()->fileName())), partner);
}

void TmMorvel::saveAs() {
    TDokument* document = activeDocument();
    if (!document) return;
    TDokument* partner = document->paired ? partnerOf(document) : nullptr;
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
        document->dataset()->setFileName(name);
        document->setWindowTitle(shownName(name));
        startWrite(path, document);
        if (partner) {
            const std::string newName = partnerName(name, *partner);
            if (newName == name) {
                // Both files under one name would overwrite each other: the partner is not written.
                reportError(QStringLiteral("Plik testowy i treningowy miałyby tę samą nazwę %1.\n"
                                           "Drugi plik pary nie został zapisany.")
                                .arg(shownName(name)));
            } else {
                partner->dataset()->setFileName(newName);
                partner->setWindowTitle(shownName(newName));
                startWrite(joinFolder(settings_.SavePath, newName), partner);
            }
        }
    }
    settings_.PageIndex = choice.filterIndex;
}

// The pair task for a paired document and its partner (training and test in their roles, whichever is
// active), else the single task; nothing while a document it needs is busy or the partner is missing.
template <typename Single, typename Pair>
void TmMorvel::startTransform(Single single, Pair pair) {
    TDokument* document = activeDocument();
    if (!document) return;
    if (document->paired) {
        TDokument* partner = partnerOf(document);
        if (!partner || refusedBusy(document, partner)) return;
        TDokument* test = document->isTest ? document : partner;
        TDokument* training = document->isTest ? partner : document;
        pair(test, training)->launch(document->documentPriority);
    } else if (!document->busy) {
        single(document)->launch(document->documentPriority);
    }
}

void TmMorvel::transform1() {
    const int mode = settings_.Typ1, start = settings_.Typ1Start;
    startTransform(
        [&](TDokument* d) { return new pTransform1(mode, start, d); },
        [&](TDokument* test, TDokument* training) { return new pTransform1A(mode, start, test, training); });
}

void TmMorvel::transform2() {
    const int procedure = settings_.Typ2;
    const bool firstWay = settings_.FastSlow;
    startTransform([&](TDokument* d) { return new pTransform2(procedure, firstWay, d); },
                   [&](TDokument* test, TDokument* training) {
                       return new pTransform2A(procedure, firstWay, test, training);
                   });
}

// ---- pairs ----

int TmMorvel::findPartner(int pairNumber, bool isTest) const {
    const std::vector<TDokument*> list = documents();
    if (list.size() < 2) return -1;
    int found = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TDokument* d = list[i];
        if (d->paired && d->pairNumber == pairNumber && d->isTest != isTest) found = int(i);
    }
    return found;
}

TDokument* TmMorvel::partnerOf(const TDokument* document) const {
    const int index = findPartner(document->pairNumber, document->isTest);
    return index < 0 ? nullptr : documents()[std::size_t(index)];
}

void TmMorvel::pairNewDocument(TDokument* document) {
    for (TDokument* other : documents()) {
        if (other == document || other->paired) continue;
        if (!sameBaseName(document->dataset()->fileName(), other->dataset()->fileName())) continue;
        other->paired = true;
        document->paired = true;
        document->pairNumber = other->pairNumber;
    }
}
