#pragma once
// What the measurements of the desktop program share: the program with settings of its own in a temporary
// folder (the user's settings are not touched), its main window at 1000 x 700, a file opened through the
// Open command, and the event loop run until something holds.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>

#include "ui/DocumentGrid.h"
#include "ui/EditCommands.h"
#include "ui/FileCommands.h"
#include "ui/GridModel.h"
#include "ui/mDokument.h"
#include "ui/mainMorvel.h"

// How long a wait took, and the longest time the user-interface thread was kept from its events meanwhile
// (the longest gap between two ticks of the timer, wall time: on a loaded machine it includes waiting for
// a processor), and the most processor time the thread spent between two ticks (its own work).
struct Waited {
    qint64 ms;
    qint64 longestPauseMs;
    double longestWorkMs = 0;
    double seconds() const { return ms / 1000.0; }
};

inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs the event loop until done() holds, checked at every tick. A loop of its own: the application's quit
// would close the windows and ask about the changed documents.
inline Waited runUntil(const std::function<bool()>& done, int tickMs = 10) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    double lastCpu = threadCpuMs(), longestCpu = 0;
    QTimer ticker;
    ticker.setInterval(tickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
        const double cpu = threadCpuMs();
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        lastCpu = cpu;
        if (done()) loop.quit();
    });
    clock.start();
    ticker.start();
    loop.exec();
    return {clock.elapsed(), longest, longestCpu};
}

// The document shows data (a snapshot other than before) and is idle.
inline std::function<bool()> shownAfter(TDokument* d, const GridSnapshot* before) {
    return [d, before] { return d->model()->snapshot() && d->model()->snapshot() != before && !d->isBusy(); };
}

class GuiBench {
  public:
    GuiBench(int& argc, char** argv) : app_(argc, argv), isolated_(isolate(settings_)) {
        window.resize(1000, 700);
        window.show();
    }

    // Starts opening file through the Open command and returns its document (not yet shown).
    TDokument* startOpen(const QString& file) {
        window.setFileChooser([file](const FileRequest&) { return FileChoice{true, file, 4}; });
        window.files()->open();
        return window.documents().back();
    }
    // Opens file and waits until its data are shown.
    TDokument* open(const QString& file) {
        TDokument* d = startOpen(file);
        runUntil(shownAfter(d, nullptr));
        return d;
    }

  private:
    static bool isolate(const QTemporaryDir& dir) {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        return true;
    }

    QApplication app_;
    QTemporaryDir settings_;
    bool isolated_;

  public:
    TmMorvel window;  // made once the settings are in place
};
