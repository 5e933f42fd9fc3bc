// Measures the undo history of the desktop program on one dataset: the type-1 transformation and its undo
// (from the command until the grid shows the data), the size of a cell edit's step, and the memory of ten
// one-column steps against one column's storage. Usage: gui_history FILE [MODE]
#include <QAction>
#include <cstdio>
#include <cstdlib>

#include "GuiBench.h"
#include "dataset/ChangeStep.h"
#include "dataset/mApp.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_history FILE [MODE]\n");
        return 2;
    }
    GuiBench bench(argc, argv);
    TmMorvel& window = bench.window;
    window.settings().Typ1 = type1Mode(argc > 2 ? std::atoi(argv[2]) : 1);
    TDokument* d = bench.startOpen(QFile::decodeName(argv[1]));
    std::printf("opened and shown in %.2f s\n", runUntil(shownAfter(d, nullptr)).seconds());

    // From the command until the grid shows the new data.
    auto timed = [d](const char* action, TmMorvel& w) {
        const GridSnapshot* before = d->model()->snapshot();
        w.action(action)->trigger();
        return runUntil(shownAfter(d, before));
    };
    const Waited transform = timed("Trans1", window);
    std::printf("type-1 mode %d: shown after %.2f s (longest pause %lld ms), step %.1f MB\n",
                int(window.settings().Typ1), transform.seconds(),
                static_cast<long long>(transform.longestPauseMs), d->history().nextUndo()->bytes() / 1e6);
    const Waited undo = timed("Undo1", window);
    std::printf("undo: shown after %.2f s (longest pause %lld ms)\n", undo.seconds(),
                static_cast<long long>(undo.longestPauseMs));

    mApp& data = *d->dataset();
    ChangeRecorder cell = ChangeRecorder::cell(data, 500000 % data.getTable()->rows(), 0);
    data.getTable()->setCell(500000 % data.getTable()->rows(), 0, "edited");
    std::printf("cell edit step: %zu bytes\n", cell.finish("Edycja komórki")->bytes());

    // The first of them drops the transformation's step, which the undo left to be done again.
    std::size_t ten = 0;
    for (int k = 0; k < 10; ++k) {
        const int col = k % data.getTable()->cols();
        ChangeRecorder recorder = ChangeRecorder::columns(data, {col});
        data.replaceText(mString(std::string(data.getTable()->text(0, col))), mString("x"), true, col);
        std::unique_ptr<ChangeStep> step = recorder.finish("Zamień");
        ten += step->bytes();
        d->recordChange(std::move(step));
    }
    const std::size_t column = data.getTable()->column(0).bytes();
    std::printf("ten one-column steps: %.1f MB (history %.1f MB), one column %.1f MB, ratio %.2f\n",
                ten / 1e6, d->history().bytes() / 1e6, column / 1e6, double(ten) / double(column));
    return 0;
}
