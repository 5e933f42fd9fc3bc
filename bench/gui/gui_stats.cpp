// Opens one dataset in the desktop program, then its statistics window through the document's command,
// and reports how long the window took until its grid was filled and its first chart drawn, how long the
// user-interface thread was ever kept from its events meanwhile, and how long the chart of another feature
// (Enter on its grid column) and the pie of one class take to be drawn. Usage: gui_stats FILE
#include <QAction>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "GuiBench.h"
#include "core/ZeroedAllocator.h"
#include "ui/StatisticsChart.h"
#include "ui/mAnaliza.h"

namespace {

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
    GuiBench bench(argc, argv);
    TDokument* document = bench.startOpen(QFile::decodeName(argv[1]));
    std::printf("document shown after %.2f s\n", runUntil(shownAfter(document, nullptr), 20).seconds());

    TAnalizaForm* form = nullptr;
    QTimer::singleShot(0, [&] { document->popupAction("Statystyka0")->trigger(); });
    const Waited counted = runUntil(
        [&] {
            if (!form) form = visibleForm();
            return form && !form->counting();
        },
        20);
    const double painted = counted.seconds() + drawnAfter(form, [] {});
    std::printf("statistics window filled after %.2f s (grid %d x %d, first chart drawn)\n", painted,
                form->grid()->rowCount(), form->grid()->columnCount());
    std::printf("longest pause of the user-interface thread meanwhile %lld ms\n",
                static_cast<long long>(counted.longestPauseMs));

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
