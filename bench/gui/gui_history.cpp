// Measures the undo history of the desktop program on one dataset: the type-1 transformation and its undo
// (from the command until the grid shows the data), the size of a cell edit's step, and the memory of ten
// one-column steps against one column's storage. Usage: gui_history FILE [MODE]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "dataset/ChangeStep.h"
#include "dataset/mApp.h"
#include "ui/GridModel.h"
#include "ui/mDokument.h"
#include "ui/mainMorvel.h"

namespace {

// Runs command and the event loop until the document shows a new snapshot and is idle; returns the seconds
// taken and the longest time the user-interface thread was kept from its events.
struct Timed {
    double seconds;
    qint64 longestPauseMs;
};

Timed untilShown(QApplication& app, TDokument* d, const std::function<void()>& command) {
    const GridSnapshot* before = d->model()->snapshot();
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
        if (d->model()->snapshot() != before && !d->isBusy()) app.quit();
    });
    clock.start();
    ticker.start();
    command();
    app.exec();
    return {clock.elapsed() / 1000.0, longest};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_history FILE [MODE]\n");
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
    window.settings().Typ1 = argc > 2 ? std::atoi(argv[2]) : 1;
    window.setFileChooser([&](const FileRequest&) { return FileChoice{true, file, 4}; });
    window.open();
    TDokument* d = window.documents().back();
    const Timed open = untilShown(app, d, [] {});
    std::printf("opened and shown in %.2f s\n", open.seconds);

    const Timed transform = untilShown(app, d, [&] { window.action("Trans1")->trigger(); });
    std::printf("type-1 mode %d: shown after %.2f s (longest pause %lld ms), step %.1f MB\n",
                window.settings().Typ1, transform.seconds, static_cast<long long>(transform.longestPauseMs),
                d->history().nextUndo()->bytes() / 1e6);
    const Timed undo = untilShown(app, d, [&] { window.action("Undo1")->trigger(); });
    std::printf("undo: shown after %.2f s (longest pause %lld ms)\n", undo.seconds,
                static_cast<long long>(undo.longestPauseMs));

    mApp& data = *d->dataset();
    ChangeRecorder cell = ChangeRecorder::cell(data, 500000 % data.getTable()->rows(), 0);
    data.getTable()->setCell(500000 % data.getTable()->rows(), 0, "edited");
    std::printf("cell edit step: %zu bytes\n", cell.finish("Edycja komórki")->bytes());

    const std::size_t before = d->history().bytes();
    for (int k = 0; k < 10; ++k) {
        const int col = k % data.getTable()->cols();
        ChangeRecorder step = ChangeRecorder::columns(data, {col});
        data.replaceText(mString(std::string(data.getTable()->text(0, col))), mString("x"), true, col);
        d->recordChange(step.finish("Zamień"));
    }
    const std::size_t column = data.getTable()->column(0).bytes();
    const std::size_t ten = d->history().bytes() - before;
    std::printf("ten one-column steps: %.1f MB, one column %.1f MB, ratio %.2f\n", ten / 1e6, column / 1e6,
                double(ten) / double(column));
    return 0;
}
