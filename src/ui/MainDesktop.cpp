/*
 * Builds the help desk, the recent-files list in the file menu, the window list and the file-drop
 * handler, and restores the window's geometry and docked-panel state from the settings store.
 * storePlace writes both values back under the same keys, so they come back on the next run. Files
 * chosen from the recent list or dropped on the window go to FileCommands.
 */
#include "ui/MainDesktop.h"

#include <QDir>
#include <QMainWindow>
#include <QMenu>

#include "tasks/WindowMessages.h"
#include "ui/FileCommands.h"
#include "ui/FileDrop.h"
#include "ui/HelpDesk.h"
#include "ui/MorvelSettings.h"
#include "ui/RecentFiles.h"
#include "ui/WindowList.h"
#include "ui/mOprogramie.h"

namespace {
const char* const kGeometryKey = "Geometry";
const char* const kWindowStateKey = "WindowState";  // the docked panels
}  // namespace

MainDesktop::MainDesktop(QMainWindow* window, QMenu* fileMenu, QMenu* windowMenu, QMdiArea* area,
                         FileCommands* files)
    : QObject(window), window_(window) {
    help_ = new HelpDesk(window);
    recent_ = new RecentFiles(
        fileMenu, fileMenu->actions().last(),
        [this, files](const QString& path) {
            // An entry that no longer opens is removed from the list and reported, so it is not
            // offered again.
            if (files->openFile(path)) return;
            recent_->remove(path);
            reportError(QStringLiteral("Nie znaleziono pliku:\n%1").arg(QDir::toNativeSeparators(path)));
        },
        this);
    connect(files, &FileCommands::opened, recent_, &RecentFiles::add);
    windows_ = new WindowList(windowMenu, area, this);
    new FileDrop(window, [files](const QStringList& names) { files->openFiles(names); });
    window->restoreGeometry(settingsStore().value(kGeometryKey).toByteArray());
    window->restoreState(settingsStore().value(kWindowStateKey).toByteArray());
}

void MainDesktop::storePlace() {
    QSettings values = settingsStore();
    values.setValue(kGeometryKey, window_->saveGeometry());
    values.setValue(kWindowStateKey, window_->saveState());
    // sync writes the values at once rather than waiting for the store to be destroyed.
    values.sync();
}

void MainDesktop::showHelp() {
    help_->showPage(QStringLiteral("index.html"));
}

void MainDesktop::showAbout() {
    TAboutBox box(window_);
    box.exec();
}
