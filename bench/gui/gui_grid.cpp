// The grid's own commands on a large dataset, as a user gives them: opens FILE through the Open command and
// reports how long the read took until the data were shown, then
//   - the "Atrybuty" panel: from the data shown until the figures of every column are shown, and the
//     longest pause of the user-interface thread meanwhile;
//   - an edit in place: from the Enter that ends typing in a cell until the grid shows the new text and the
//     step is kept;
//   - a whole-column selection: from a click on the column's number until the status bar shows its sum;
//   - "Sortuj rosnąco" by column COLUMN (1-based, default 1): from the command until the grid shows the
//     sorted rows, then its undo likewise;
// each with the longest gap between two ticks of a 10 ms timer (wall time: on a loaded machine it includes
// waiting for a processor) and the most processor time the user-interface thread spent between two ticks.
// Usage: gui_grid FILE [COLUMN]
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "GuiBench.h"
#include "ui/AttributePanel.h"
#include "ui/GridCommands.h"
#include "ui/HistoryCommands.h"
#include "ui/TableStatus.h"

namespace {

void print(const char* what, const Waited& w) {
    std::printf("%-44s %8.3f s   longest pause %4lld ms, longest work %3.0f ms\n", what, w.seconds(),
                static_cast<long long>(w.longestPauseMs), w.longestWorkMs);
    std::fflush(stdout);
}

// Runs the user's action inside the measured loop, so that its own time counts as a pause too.
Waited timed(const std::function<void()>& act, const std::function<bool()>& done, int tickMs = 10) {
    QTimer::singleShot(0, act);
    return runUntil(done, tickMs);
}

void press(QWidget* to, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &up);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_grid FILE [COLUMN]\n");
        return 2;
    }
    GuiBench bench(argc, argv);
    TmMorvel& window = bench.window;
    const int column = argc > 2 ? std::atoi(argv[2]) - 1 : 0;
    TDokument* d = bench.startOpen(QFile::decodeName(argv[1]));
    const Waited read = runUntil(shownAfter(d, nullptr));
    print("read and shown (Open)", read);
    std::printf("grid %d x %d\n", d->model()->rowCount(), d->model()->columnCount());

    AttributePanel* panel = window.gridCommands()->attributePanel();
    const Waited overview = runUntil([&] { return panel->settled() && !panel->summaries().empty(); });
    print("Atrybuty: every column's figures shown", overview);
    std::printf("  overview / read: %.2f\n", overview.seconds() / read.seconds());

    // An edit in place of the first cell.
    QTableView* grid = d->grid();
    grid->setFocus();
    grid->setCurrentIndex(d->model()->index(0, column));
    runUntil([] { return true; });
    press(grid, Qt::Key_7, QStringLiteral("7"));
    QLineEdit* editor = nullptr;
    runUntil([&] { return (editor = grid->findChild<QLineEdit*>("CellEditor")) != nullptr; });
    press(editor, Qt::Key_7, QStringLiteral("7"));
    const ChangeStep* before = d->history().nextUndo();
    const Waited edit = timed([&] { press(editor, Qt::Key_Return); },
                              [&] {
                                  return d->history().nextUndo() != before &&
                                         d->model()->cellText(0, column) == QStringLiteral("77");
                              },
                              1);
    print("edit in place: Enter to shown and kept", edit);
    const Waited afterEdit = runUntil([&] { return panel->settled(); });
    print("  Atrybuty again after the edit", afterEdit);

    // A whole column's figures in the status bar.
    TableStatus* status = window.gridCommands()->tableStatus();
    const Waited selection =
        timed([&] { grid->selectColumn(column); },
              [&] { return status->settled() && status->selectionText().contains(QLatin1Char(':')); });
    print("whole-column selection summarised", selection);
    std::printf("  %s\n", status->selectionText().toUtf8().constData());

    // Sorting by the column, and its undo.
    const GridSnapshot* shown = d->model()->snapshot();
    const Waited sort = timed([&] { window.action("SortUp1")->trigger(); }, shownAfter(d, shown));
    print("Sortuj rosnąco: command to sorted rows shown", sort);
    runUntil([&] { return panel->settled(); });
    shown = d->model()->snapshot();
    const Waited undo = timed([&] { window.history()->undo(); }, shownAfter(d, shown));
    print("  its undo: command to rows shown", undo);
    return 0;
}
