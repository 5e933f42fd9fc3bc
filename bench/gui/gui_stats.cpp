// Opens one dataset in the desktop program, then its statistics window through the document's command,
// and reports how long the window took until its grid was filled and its first chart drawn, how long the
// user-interface thread was ever kept from its events meanwhile, and how long the chart of another feature
// (Enter on its grid column) and the pie of one class take to be drawn. Usage: gui_stats FILE
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "core/ZeroedAllocator.h"
#include "ui/GridModel.h"
#include "ui/StatisticsChart.h"
#include "ui/mAnaliza.h"
#include "ui/mDokument.h"
#include "ui/mainMorvel.h"

namespace {

// Runs the event loop until done() holds, noting the longest time between two ticks of a 20 ms timer.
qint64 runUntil(const std::function<bool()>& done, qint64& longestPause) {
    QEventLoop loop;  // the application's quit would close the windows
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    longestPause = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestPause = std::max(longestPause, now - lastTick);
        lastTick = now;
        if (done()) loop.quit();
    });
    ticker.start();
    loop.exec();
    return clock.elapsed();
}

// The time a piece of work on the user-interface thread takes until the chart has been painted.
double drawnAfter(TAnalizaForm* form, const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    form->chart()->viewport()->repaint();
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e9;
}

TAnalizaForm* visibleForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TAnalizaForm*>(w); form && form->isVisible()) return form;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gui_stats FILE\n");
        return 2;
    }
    bigmem::configureHeap();  // as the program does
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    TmMorvel window;
    window.resize(1000, 700);
    window.show();
    window.setFileChooser([&](const FileRequest&) {
        return FileChoice{true, QFile::decodeName(argv[1]), 4};
    });
    window.open();
    TDokument* document = window.documents().back();
    qint64 pause = 0;
    const qint64 opened =
        runUntil([&] { return document->model()->snapshot() && !document->isBusy(); }, pause);
    std::printf("document shown after %.2f s\n", opened / 1000.0);

    TAnalizaForm* form = nullptr;
    QTimer::singleShot(0, [&] { document->popupAction("Statystyka0")->trigger(); });
    const qint64 counted = runUntil(
        [&] {
            if (!form) form = visibleForm();
            return form && !form->counting();
        },
        pause);
    const double painted = counted / 1000.0 + drawnAfter(form, [] {});
    std::printf("statistics window filled after %.2f s (grid %d x %d, first chart drawn)\n", painted,
                form->grid()->rowCount(), form->grid()->columnCount());
    std::printf("longest pause of the user-interface thread meanwhile %lld ms\n",
                static_cast<long long>(pause));

    const int last = form->grid()->columnCount() - 1;
    const double bars = drawnAfter(form, [&] {
        form->grid()->setCurrentCell(0, last);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form->grid(), &enter);
    });
    std::printf("%s: drawn in %.3f s\n", qPrintable(form->chart()->title()), bars);
    const double pie = drawnAfter(form, [&] { form->pieAction()->trigger(); });
    std::printf("%s: drawn in %.3f s\n", qPrintable(form->chart()->title()), pie);
    form->close();
    return 0;
}
