// The main window's help, about box, recent files, window list, dropped files and remembered place.
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "tasks/WindowMessages.h"
#include "ui/FileDrop.h"
#include "ui/HelpDesk.h"
#include "ui/MorvelSettings.h"
#include "ui/RecentFiles.h"
#include "ui/WindowList.h"
#include "ui/mOprogramie.h"
#include "ui/mainMorvel.h"

namespace {
const char* const kGeometryKey = "Geometry";
const char* const kWindowStateKey = "WindowState";  // the docked panels
}

void TmMorvel::buildDesktop() {
    help_ = new HelpDesk(this);
    QMenu* file = findChild<QMenu*>(QStringLiteral("File1"));
    recent_ = new RecentFiles(
        file, action("Exit1"),
        [this](const QString& path) {
            if (openFile(path)) return;
            recent_->remove(path);
            reportError(QStringLiteral("Nie znaleziono pliku:\n%1").arg(QDir::toNativeSeparators(path)));
        },
        this);
    windows_ = new WindowList(windowMenu_, area_, this);
    new FileDrop(this, [this](const QStringList& files) { openFiles(files); });
    restoreGeometry(settingsStore().value(kGeometryKey).toByteArray());
    restoreState(settingsStore().value(kWindowStateKey).toByteArray());
}

void TmMorvel::storeWindowPlace() {
    QSettings values = settingsStore();
    values.setValue(kGeometryKey, saveGeometry());
    values.setValue(kWindowStateKey, saveState());
    values.sync();
}

void TmMorvel::openFiles(const QStringList& fileNames) {
    QStringList missing;
    for (const QString& name : fileNames)
        if (!openFile(QFileInfo(name).absoluteFilePath())) missing << QDir::toNativeSeparators(name);
    if (!missing.isEmpty())
        reportError((missing.size() == 1 ? QStringLiteral("Nie znaleziono pliku:\n")
                                         : QStringLiteral("Nie znaleziono plików:\n")) +
                    missing.join(QLatin1Char('\n')));
}

void TmMorvel::showHelp() {
    help_->showPage(QStringLiteral("index.html"));
}

void TmMorvel::showAbout() {
    TAboutBox box(this);
    box.exec();
}
