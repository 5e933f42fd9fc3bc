// Opens one dataset in the desktop program the way the Open command does and reports how long it takes
// until the data are shown, how long the user-interface thread was ever kept from its events, how the
// progress bar moved, and the program's memory. Then shows the data again ("Odśwież okno") the same way,
// and times the parts of a show alone: the snapshot with and without the ranking of the widest texts
// (the show task's work) and the column widths (the user-interface thread's). Usage: gui_open FILE
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "GuiBench.h"
#include "dataset/mApp.h"
#include "ui/DocumentProgress.h"
#include "ui/GridWidths.h"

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
    GuiBench bench(argc, argv);
    TmMorvel& window = bench.window;
    const QString file = QFile::decodeName(argv[1]);
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    std::set<int> barValues;
    TDokument* document = nullptr;
    const GridSnapshot* previous = nullptr;
    QEventLoop phase;  // one for the open, one for the refresh
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        if (document) barValues.insert(document->progress()->value());
        const GridSnapshot* shown = document ? document->model()->snapshot() : nullptr;
        if (shown && shown != previous && !document->isBusy()) phase.quit();
    });
    window.setFileChooser([&](const FileRequest&) { return FileChoice{true, file, 4}; });
    QTimer::singleShot(100, [&] {
        clock.start();
        ticker.start();
        window.files()->open();
        document = window.documents().back();
    });
    phase.exec();
    const double seconds = clock.elapsed() / 1000.0;
    const GridSnapshot* shown = document->model()->snapshot();
    std::printf("rows %d cols %d\n", shown->rows(), shown->cols());
    std::printf("shown after %.2f s\n", seconds);
    std::printf("longest pause of the user-interface thread %lld ms\n", static_cast<long long>(longestGap));
    std::printf("distinct progress bar values seen %zu\n", barValues.size());
    std::printf("snapshot %.1f MB\n", shown->bytes() / 1e6);
    std::printf("memory now %.1f MB, peak %.1f MB\n", statusKb("VmRSS:") / 1024.0,
                statusKb("VmHWM:") / 1024.0);

    std::fflush(stdout);
    // The same data shown again.
    previous = shown;
    longestGap = lastTick = 0;
    clock.restart();
    document->popupAction("Show1")->trigger();
    phase.exec();
    std::printf("refresh: shown after %.2f s, longest pause of the user-interface thread %lld ms\n",
                clock.elapsed() / 1000.0, static_cast<long long>(longestGap));
    ticker.stop();

    // The parts of a show.
    const mDane* table = document->dataset()->getTable();
    const CharWidths widths = document->grid()->widths()->charWidths();
    clock.restart();
    auto byLength = GridSnapshot::build(table);
    const qint64 lengthMs = clock.elapsed();
    clock.restart();
    auto byAdvance = GridSnapshot::build(table, {}, &widths);
    const qint64 advanceMs = clock.elapsed();
    clock.restart();
    document->grid()->widths()->apply(byAdvance);
    const qint64 applyMs = clock.elapsed();
    clock.restart();
    document->showSnapshot(byAdvance);
    QCoreApplication::processEvents();  // the view's layout and first paint of the new rows
    const qint64 showMs = clock.elapsed();
    std::printf("snapshot ranked by length %lld ms, by the font's advances %lld ms (show task)\n",
                static_cast<long long>(lengthMs), static_cast<long long>(advanceMs));
    std::printf("user-interface thread: column widths %lld ms, whole grid fill with its paint %lld ms\n",
                static_cast<long long>(applyMs), static_cast<long long>(showMs));
    return 0;
}
