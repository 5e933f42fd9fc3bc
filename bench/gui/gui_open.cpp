// Opens one dataset in the desktop program the way the Open command does and reports how long it takes
// until the data are shown, how long the user-interface thread was ever kept from its events, how the
// progress bar moved, and the program's memory. Usage: gui_open FILE
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "ui/GridModel.h"
#include "ui/mDokument.h"
#include "ui/mainMorvel.h"

namespace {

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gui_open FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    const QString file = QFile::decodeName(argv[1]);

    TmMorvel window;
    window.resize(1000, 700);
    window.show();
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    std::set<int> barValues;
    TDokument* document = nullptr;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        if (document) barValues.insert(document->progressBar()->value());
        if (document && document->model()->snapshot() && !document->isBusy()) app.quit();
    });
    window.setFileChooser([&](const FileRequest&) { return FileChoice{true, file, 4}; });
    QTimer::singleShot(100, [&] {
        clock.start();
        ticker.start();
        window.open();
        document = window.documents().back();
    });
    app.exec();
    const double seconds = clock.elapsed() / 1000.0;
    const GridSnapshot* shown = document->model()->snapshot();
    std::printf("rows %d cols %d\n", shown->rows(), shown->cols());
    std::printf("shown after %.2f s\n", seconds);
    std::printf("longest pause of the user-interface thread %lld ms\n", static_cast<long long>(longestGap));
    std::printf("distinct progress bar values seen %zu\n", barValues.size());
    std::printf("snapshot %.1f MB\n", shown->bytes() / 1e6);
    std::printf("memory now %.1f MB, peak %.1f MB\n", statusKb("VmRSS:") / 1024.0,
                statusKb("VmHWM:") / 1024.0);
    return 0;
}
