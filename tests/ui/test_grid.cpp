// The grid as spreadsheet users know it, driven by keys and clicks: typing on a cell edits it in place
// (Enter stores one step, Esc drops the edit only), Delete clears a block, a block goes to and comes from
// the system clipboard as tab-separated text, rows sort by a column from the document menu and the column
// header's menu; the status bar tells the table's size and a selection's numbers; the "Atrybuty" panel
// shows each column's figures and its distribution by class and follows every change.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <cmath>
#include <map>
#include <set>

#include "EditingTestSupport.h"
#include "tasks/TextCodec.h"
#include "ui/AttributeChart.h"
#include "ui/AttributePanel.h"
#include "ui/DeleteCopyDialog.h"
#include "ui/TableStatus.h"
#include "view/AttributeSummary.h"

namespace {

// Polls for up to 2000 ms until the grid has a visible child QLineEdit named "CellEditor". The
// lambda stores the last one found, and the result is nullptr on timeout, so callers QVERIFY it
// before typing.
QLineEdit* cellEditor(TDokument* d) {
    QLineEdit* editor = nullptr;
    const bool open = QTest::qWaitFor(
        [&] { return (editor = d->grid()->findChild<QLineEdit*>("CellEditor")) && editor->isVisible(); },
        2000);
    return open ? editor : nullptr;
}

// A single check with no waiting. Callers wrap it in QTRY_VERIFY to wait for a close, or use it
// bare to assert that the editor is still open.
bool editorOpen(TDokument* d) {
    QLineEdit* editor = d->grid()->findChild<QLineEdit*>("CellEditor");
    return editor && editor->isVisible();
}

// Reads the stored table, not the grid's model, and converts the text from code page 1250.
// Comparing it with cell() shows that a change reached the data and not only the view.
QString tableText(TDokument* d, int row, int col) {
    return fromCp1250(d->dataset()->getTable()->cellText(row, col));
}

// The name of the step that undo would take next, or an empty string when the history holds none.
// Tests compare it with a step name to learn which change was recorded last.
QString newestStep(TDokument* d) {
    const ChangeStep* step = d->history().nextUndo();
    return step ? QString::fromStdString(step->name()) : QString();
}

// Clicks the centre of the cell's visual rectangle in viewport coordinates. The row and column are
// indexes of the grid's model.
void clickCell(TDokument* d, int row, int col) {
    QTest::mouseClick(d->grid()->viewport(), Qt::LeftButton, {},
                      d->grid()->visualRect(d->model()->index(row, col)).center());
}

// A right click on a column's number opens the header's menu; then a click on the item of that caption.
void chooseFromHeaderMenu(TDokument* d, int col, const QString& caption) {
    // The middle of the column's section, in header viewport coordinates. sectionViewportPosition
    // already allows for a scrolled header.
    QHeaderView* header = d->grid()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                    header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    // Sent synchronously, with both the local and the global position, so the grid's handler sees
    // the click exactly where a right click would land.
    QApplication::sendEvent(header->viewport(), &event);
    QMenu* menu = d->grid()->headerMenu();
    QTRY_VERIFY(menu->isVisible());
    // The first action whose text equals the caption exactly is clicked, and the return ends the
    // helper. QFAIL is reached only when no caption matched.
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    QFAIL(qPrintable("no item " + caption));
}

void chooseFromDocumentMenu(TDokument* d, const QString& caption) {
    // The menu opens at the current cell, so a caller must set or click a cell first; the tests
    // click one before calling this.
    const QPoint at = d->grid()->visualRect(d->grid()->currentIndex()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, d->grid()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(d->grid()->viewport(), &event);
    QMenu* menu = d->grid()->popupMenu();
    QTRY_VERIFY(menu->isVisible());
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    QFAIL(qPrintable("no item " + caption));
}

// The main window active again after a menu or a message box: the offscreen platform leaves the last popup
// as the application's active window, where shortcuts do not reach.
void reactivate(TmMorvel& w) {
    QApplication::setActiveWindow(&w);
    // Waits for the activation so that the key clicks which follow, such as Alt+Backspace for
    // undo, reach the main window's shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Waits until the change under way is shown and the document is idle again.
bool settledAfter(TDokument* d, const QString& step) {
    // Both conditions must hold together: a step name alone could be seen while the document is
    // still busy. Gives up after 20 s with false, which callers QVERIFY.
    return QTest::qWaitFor([&] { return !d->isBusy() && newestStep(d) == step; }, 20000);
}

QStringList columnTexts(TDokument* d, int col) {
    QStringList out;
    // Goes through the model's row count and cell(), so the texts come in the order the grid
    // shows, which is what a sort changes.
    for (int r = 0; r < d->model()->rowCount(); ++r) out << cell(d, r, col);
    return out;
}

// Waits until the panel shows the figures of the document as it is.
bool panelSettled(TmMorvel& w) {
    return QTest::qWaitFor(
        [&] {
            // settled() alone would also pass for a panel with nothing computed yet. Requiring
            // non-empty summaries means real figures are shown.
            return w.gridCommands()->attributePanel()->settled() &&
                   !w.gridCommands()->attributePanel()->summaries().empty();
        },
        20000);
}

QString panelText(TmMorvel& w, int row, int column) {
    QTableWidgetItem* item = w.gridCommands()->attributePanel()->table()->item(row, column);
    // An empty string when the cell has no item, so the tests can assert blanks, such as the Min
    // of a column without numbers, with no null dereference.
    return item ? item->text() : QString();
}

QString number(double v) {
    // The panel's format: current locale, 'g' with 6 significant digits. For example 5.8433333
    // becomes "5.84333" with a point, and 100 stays "100".
    return QLocale().toString(v, 'g', 6);
}

}  // namespace

// Each private slot is one test and builds its own main window. env_ lives for the whole run and
// provides the settings, the work files and the save paths.
class GridTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

  private slots:
    void init() {
        // QtTest calls init before each test function, so settings and clipboard text left by one
        // test cannot leak into the next.
        env_.clearSettings();
        QGuiApplication::clipboard()->clear();
    }

    void typeToEditThenEnterThenEsc() {
        TmMorvel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        TDokument* d = openActive(w, sample("iris.data"));
        QVERIFY(d);
        d->grid()->setCurrentIndex(d->model()->index(2, 1));
        QTest::keyClick(d->grid(), '7');  // the first key opens the editor and is its first letter
        QLineEdit* editor = cellEditor(d);
        QVERIFY(editor);
        // The accessible name numbers the cell one-based, row then column: index (2, 1) becomes
        // "3*2".
        QCOMPARE(accessibleName(editor), QStringLiteral("Edycja komórki 3*2"));
        QTest::keyClicks(editor, ".55");
        // Traced: '7' plus ".55" gives "7.55"; Left puts the cursor before the last '5' and Delete
        // removes it, leaving "7.5".
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Delete);  // the editor's own key, not "Wyczyść zaznaczenie"
        QCOMPARE(editor->text(), QStringLiteral("7.5"));
        // Nothing is stored while the editor is open; only Enter records a step.
        QVERIFY(d->history().empty());
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editorOpen(d));
        QCOMPARE(cell(d, 2, 1), QStringLiteral("7.5"));
        QCOMPARE(tableText(d, 2, 1), QStringLiteral("7.5"));
        QCOMPARE(newestStep(d), QStringLiteral("Edycja komórki"));  // the cell edit window's step
        // Kept so that after Esc the test can check that no new step was added.
        const ChangeStep* edited = d->history().nextUndo();
        QCOMPARE(d->windowTitle(), QStringLiteral("iris.data*"));

        // F2 edits the text there; Esc in the editor drops the edit and leaves the document open.
        d->grid()->setCurrentIndex(d->model()->index(0, 0));
        QTest::keyClick(d->grid(), Qt::Key_F2);
        editor = cellEditor(d);
        QVERIFY(editor);
        // F2 starts from the cell's present text rather than from a typed key.
        QCOMPARE(editor->text(), QStringLiteral("5.1"));
        QTest::keyClicks(editor, "99");
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!editorOpen(d));
        QCOMPARE(cell(d, 0, 0), QStringLiteral("5.1"));
        // Esc inside the editor is consumed there: no step is added and the document stays open,
        // one of one.
        QCOMPARE(d->history().nextUndo(), edited);
        QVERIFY(w.documents().size() == 1);

        // A text the file's code page cannot hold is refused and the editor stays; a busy document takes no
        // edit in place at all.
        BoxWatcher boxes;
        QTest::keyClick(d->grid(), 'x');
        editor = cellEditor(d);
        QVERIFY(editor);
        // setText replaces what the key 'x' put in, so the whole text is the one the code page is
        // asked to hold.
        editor->setText(QStringLiteral("żuk жук"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
        // The notice quotes the part that could not be converted.
        QVERIFY(boxes.texts.front().contains(QStringLiteral("жук")));
        // After the refusal the editor stays open and the cell keeps its old text, so the user can
        // correct the entry.
        QVERIFY(editorOpen(d));
        QCOMPARE(cell(d, 0, 0), QStringLiteral("5.1"));
        QTest::keyClick(cellEditor(d), Qt::Key_Escape);
        QTRY_VERIFY(!editorOpen(d));
        // Between this Busy message and the one with 1 below, the document counts as busy and a
        // key opens no editor.
        d->handleMessage(Msg::Busy, 0, 0);
        QTest::keyClick(d->grid(), 'x');
        // The check is a negative one, so QTRY cannot serve; a short wait gives an editor time to
        // appear if one were going to.
        QTest::qWait(50);
        QVERIFY(!editorOpen(d));
        d->handleMessage(Msg::Busy, 1, 0);

        // Undo takes the edit back; Esc outside an editor closes the document as before.
        reactivate(w);  // after the notice
        QTest::keyClick(d->grid(), Qt::Key_Backspace, Qt::AltModifier);
        // Alt+Backspace is undo. waitShown waits until the grid shows the model's current
        // snapshot, after which (2, 1) holds the file's "3.2" again.
        QVERIFY(waitShown(d, d->model()->snapshot()));
        QCOMPARE(cell(d, 2, 1), QStringLiteral("3.2"));
        // A QPointer turns null when the document is destroyed, so the wait for the close never
        // touches a dangling pointer.
        QPointer<TDokument> guard(d);
        QTest::keyClick(d->grid(), Qt::Key_Escape);
        QTRY_VERIFY(!guard);
    }

    void deleteClearsABlockInOneStep() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.data"));
        QVERIFY(d);
        const QStringList before = rowTexts(d, 1) + rowTexts(d, 2) + rowTexts(d, 3);
        // Rows 1 to 3 and columns 1 to 2, zero-based. Cleared cells read "?", the missing mark.
        dragOnGrid(d, 1, 1, 3, 2);
        QTest::keyClick(d->grid(), Qt::Key_Delete);
        QVERIFY(settledAfter(d, QStringLiteral("Wyczyszczenie komórek")));
        QTRY_COMPARE(rowTexts(d, 2), (QStringList{"4.7", "?", "?", "0.2", "Iris-setosa"}));
        QCOMPARE(rowTexts(d, 1), (QStringList{"4.9", "?", "?", "0.2", "Iris-setosa"}));
        QCOMPARE(rowTexts(d, 3), (QStringList{"4.6", "?", "?", "0.2", "Iris-setosa"}));
        // Row 4 lies outside the block and keeps its value.
        QCOMPARE(rowTexts(d, 4).at(1), QStringLiteral("3.6"));
        QCOMPARE(tableText(d, 3, 2), QStringLiteral("?"));
        QCOMPARE(newestStep(d), QStringLiteral("Wyczyszczenie komórek"));
        // The range is one-based as {left column, top row, right column, bottom row}: columns 1 to
        // 2 and rows 1 to 3 become {2, 2, 3, 4}.
        QCOMPARE(d->grid()->selectedBlock()->range(), (CellRange{2, 2, 3, 4}));  // the selection stays
        // One undo brings back all three rows, leaves no step and clears the modified flag, so the
        // whole block was a single step.
        QTest::keyClick(d->grid(), Qt::Key_Backspace, Qt::AltModifier);
        QTRY_COMPARE(rowTexts(d, 1) + rowTexts(d, 2) + rowTexts(d, 3), before);
        QVERIFY(!d->history().nextUndo());
        QVERIFY(!d->isModified());
    }

    void copyOfABlockAsSpreadsheetsTakeIt() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.data"));
        QVERIFY(d);
        // Rows 0 to 2 of columns 1 to 2. The text puts a tab between cells and CRLF after every
        // row, the last one too.
        dragOnGrid(d, 0, 1, 2, 2);  // 3 rows x 2 columns
        QTest::keyClick(d->grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                     QStringLiteral("3.5\t1.4\r\n3.0\t1.4\r\n3.2\t1.3\r\n"));
        QTRY_COMPARE(w.statusText(), QStringLiteral("Skopiowano do schowka: 3 × 2"));
        // Ctrl+Shift+C copies without the dialog that Ctrl+C brings.
        QVERIFY(!d->dialogOpen());
        // Ctrl+C keeps the rows-or-columns dialog.
        QTest::keyClick(d->grid(), Qt::Key_C, Qt::ControlModifier);
        DeleteCopyDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = w.findChild<DeleteCopyDialog*>()) != nullptr);
        dialog->close();
        QTRY_VERIFY(!d->dialogOpen());
    }

    void pasteOfABlockOverCellsAndItsRefusal() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.data"));
        QVERIFY(d);
        // Two rows of two cells. The second row's second cell is empty, and the paste turns it
        // into "?".
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\r\nz\t\r\n"));
        // The block's top left cell is (1, 2), so it covers rows 1 to 2 and columns 2 to 3.
        clickCell(d, 1, 2);
        QTest::keyClick(d->grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(rowTexts(d, 1), (QStringList{"4.9", "3.0", "x", "y", "Iris-setosa"}));
        QCOMPARE(rowTexts(d, 2),
                 (QStringList{"4.7", "3.2", "z", "?", "Iris-setosa"}));  // an empty cell: missing
        QCOMPARE(rowTexts(d, 3).at(2), QStringLiteral("1.5"));
        // Pasting over cells adds no rows.
        QCOMPARE(d->model()->rowCount(), 150);
        QVERIFY(settledAfter(d, QStringLiteral("Wklejenie bloku")));
        // Saving goes into the test's directory, where the file is read back under its own name.
        w.settings().SavePath = env_.path("");
        w.files()->save();
        QTRY_VERIFY(!d->isModified() && !d->isBusy());
        reactivate(w);
        const QByteArray saved = readAll(env_.path("iris.data"));
        // The leading "\n" anchors each match at the start of a line, in the file's
        // comma-separated form.
        QVERIFY(saved.contains("\n4.9,3.0,x,y,Iris-setosa"));
        QVERIFY(saved.contains("\n4.7,3.2,z,?,Iris-setosa"));

        // Two rows from the last row reach past the table: refused, nothing changes.
        const ChangeStep* newest = d->history().nextUndo();
        BoxWatcher boxes;
        // The last row is 149, zero-based. A two-row block there would need row 150, which does
        // not exist, so the message names cell 150*4, one-based.
        clickCell(d, 149, 3);
        QTest::keyClick(d->grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
        QCOMPARE(boxes.texts.front(),
                 QStringLiteral("Blok ze schowka (2 × 2) nie mieści się w tabeli od komórki "
                                "150*4 (tabela ma 150 wierszy i 5 kolumn)"));
        QTRY_VERIFY(!d->isBusy());
        // The refusal records no step and changes no cell.
        QCOMPARE(d->history().nextUndo(), newest);
        QCOMPARE(rowTexts(d, 149), (QStringList{"5.9", "3.0", "5.1", "1.8", "Iris-virginica"}));
    }

    void sortOfAMixedColumnAndItsUndo() {
        TmMorvel w;
        w.show();
        const QString path = env_.work("mixed.data");
        // Column 0 mixes numbers, words in both cases and the missing mark "?"; column 1 tells the
        // rows apart.
        writeFile(path, "10,k1\nb,k2\n?,k1\n9,k2\nAla,k1\n2.5,k2\nB,k1\n");
        TDokument* d = openActive(w, path);
        QVERIFY(d);
        const QStringList before = columnTexts(d, 0);
        chooseFromHeaderMenu(d, 0, QStringLiteral("Sortuj rosnąco"));
        // Numbers come first in numeric order, so "10" follows "9"; then the texts, "Ala", "B",
        // "b"; and "?" last.
        QTRY_COMPARE(columnTexts(d, 0), (QStringList{"2.5", "9", "10", "Ala", "B", "b", "?"}));
        // Column 1 moved with column 0: 2.5 came from a k2 row and 10 from a k1 row, so whole rows
        // were sorted.
        QCOMPARE(columnTexts(d, 1), (QStringList{"k2", "k2", "k1", "k1", "k1", "k2", "k1"}));  // whole rows
        QVERIFY(settledAfter(d, QStringLiteral("Sortowanie")));
        const ChangeStep* ascending = d->history().nextUndo();
        clickCell(d, 0, 0);
        chooseFromDocumentMenu(d, QStringLiteral("Sortuj malejąco"));
        // Descending reverses the texts and the numbers, but "?" stays at the end in both
        // directions.
        QTRY_COMPARE(columnTexts(d, 0), (QStringList{"b", "B", "Ala", "10", "9", "2.5", "?"}));
        QTRY_VERIFY(!d->isBusy());
        reactivate(w);  // after the menu
        QTest::keyClick(d->grid(), Qt::Key_Backspace, Qt::AltModifier);
        // The first undo takes back only the descending sort; the ascending one is again the
        // newest step.
        QTRY_VERIFY(d->history().nextUndo() == ascending && !d->isBusy());
        QTRY_COMPARE(columnTexts(d, 0), (QStringList{"2.5", "9", "10", "Ala", "B", "b", "?"}));
        QTest::keyClick(d->grid(), Qt::Key_Backspace, Qt::AltModifier);
        // The second undo restores the file's order and clears the modified flag.
        QTRY_COMPARE(columnTexts(d, 0), before);
        QVERIFY(!d->isModified());
    }

    // On a pair the sort changes the document it is given on only.
    void sortOnAPairSortsThatDocumentOnly() {
        TmMorvel w;
        w.show();
        auto [training, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(training && test && training->isPaired());
        const QStringList testBefore = columnTexts(test, 0);
        QVERIFY(activate(w, training));
        clickCell(training, 0, 0);
        // The action sorts on the current cell's column in the training document only.
        w.action("SortDown1")->trigger();
        QTRY_COMPARE(cell(training, 0, 0), QStringLiteral("7.9"));
        QTRY_VERIFY(!training->isBusy());
        // The test document keeps its order and gets no history at all.
        QCOMPARE(columnTexts(test, 0), testBefore);
        QVERIFY(test->history().empty());
    }

    void statusBarSizeAndSelectionFigures() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.data"));
        QVERIFY(d);
        TableStatus* status = w.gridCommands()->tableStatus();
        // Rows × columns of the active table.
        QTRY_COMPARE(status->sizeText(), QStringLiteral("150 × 5"));
        QCOMPARE(accessibleName(w.statusBar()->findChild<QLabel*>("TableSize")),
                 QStringLiteral("Rozmiar tabeli"));
        dragOnGrid(d, 0, 0, 1, 1);
        QTRY_VERIFY(status->settled());
        // The 2 × 2 block from (0, 0) holds 5.1, 3.5, 4.9 and 3.0: sum 16.5, mean 4.125, min 3.0,
        // max 5.1, each in the locale with 10 significant digits.
        QCOMPARE(status->selectionText(),
                 QStringLiteral("Zaznaczone 2 × 2: liczb 4, suma %1, średnia %2, min %3, maks %4")
                     .arg(QLocale().toString(16.5, 'g', 10), QLocale().toString(4.125, 'g', 10),
                          QLocale().toString(3.0, 'g', 10), QLocale().toString(5.1, 'g', 10)));
        clickCell(d, 0, 4);
        QTRY_COMPARE(status->selectionText(), QStringLiteral("Zaznaczone 1 × 1"));  // no number there

        // A whole column of a large table is summarised on a worker.
        const QString path = env_.work("big.data");
        QByteArray text;
        double sum = 0;
        const int n = 60000;
        for (int r = 0; r < n; ++r) {
            // Column 0 is r % 1000 + 0.5, so every block of 1000 rows sums to 500000. The 60
            // blocks give 30000000, mean 500, min 0.5 and max 999.5. Column 1 is "b" when r is a
            // multiple of 3 and "a" otherwise.
            text += QByteArray::number(r % 1000) + ".5," + (r % 3 ? "a" : "b") + "\n";
            sum += r % 1000 + 0.5;
        }
        writeFile(path, text);
        TDokument* big = openActive(w, path);
        QVERIFY(big);
        // The locale groups the digits of 60000 the way the status shows them.
        QTRY_COMPARE(status->sizeText(), QStringLiteral("%1 × 2").arg(QLocale().toString(n)));
        big->grid()->selectColumn(0);
        QTRY_VERIFY(status->settled());
        // %1 serves twice: the block's height and the count of numbers are both n.
        QCOMPARE(status->selectionText(),
                 QStringLiteral("Zaznaczone %1 × 1: liczb %1, suma %2, średnia %3, min %4, maks %5")
                     .arg(QLocale().toString(n), QLocale().toString(sum, 'g', 10),
                          QLocale().toString(sum / n, 'g', 10), QLocale().toString(0.5, 'g', 10),
                          QLocale().toString(999.5, 'g', 10)));
        // The status follows the active document.
        QVERIFY(activate(w, d));
        QTRY_COMPARE(status->sizeText(), QStringLiteral("150 × 5"));
    }

    // The overview's figures for iris against those computed here from the file.
    void overviewOfIrisAgainstTheFile() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.data"));
        QVERIFY(d);
        QVERIFY(panelSettled(w));
        AttributePanel* panel = w.gridCommands()->attributePanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(accessibleName(panel->table()), QStringLiteral("Atrybuty dokumentu"));
        std::vector<std::vector<double>> values(4);
        std::vector<std::set<QString>> texts(5);
        std::map<QString, int> classes;
        for (const QByteArray& line : readAll(sample("iris.data")).split('\n')) {
            const QList<QByteArray> cells = line.trimmed().split(',');
            // Lines without exactly five cells, such as a trailing empty line, are skipped.
            if (cells.size() != 5) continue;
            for (int c = 0; c < 4; ++c) values[std::size_t(c)].push_back(cells[c].toDouble());
            for (int c = 0; c < 5; ++c) texts[std::size_t(c)].insert(QString::fromLatin1(cells[c]));
            ++classes[QString::fromLatin1(cells[4])];
        }
        // One panel row per attribute: four measurements and the class.
        QCOMPARE(panel->table()->rowCount(), 5);
        for (int c = 0; c < 4; ++c) {
            const std::vector<double>& v = values[std::size_t(c)];
            double mean = 0, squares = 0;
            // The mean is built as a sum of x / n. Any difference in the last bits is lost in the
            // six digits number() keeps.
            for (double x : v) mean += x / double(v.size());
            for (double x : v) squares += (x - mean) * (x - mean);
            QCOMPARE(panelText(w, c, AttributePanel::Number), QString::number(c + 1));
            QCOMPARE(panelText(w, c, AttributePanel::Kind), QStringLiteral("symboliczny"));
            QCOMPARE(panelText(w, c, AttributePanel::Distinct),
                     QString::number(texts[std::size_t(c)].size()));
            QCOMPARE(panelText(w, c, AttributePanel::Missing), QStringLiteral("0"));
            QCOMPARE(panelText(w, c, AttributePanel::Min), number(*std::min_element(v.begin(), v.end())));
            QCOMPARE(panelText(w, c, AttributePanel::Max), number(*std::max_element(v.begin(), v.end())));
            QCOMPARE(panelText(w, c, AttributePanel::Mean), number(mean));
            // The sample deviation, with n - 1 in the divisor.
            QCOMPARE(panelText(w, c, AttributePanel::Deviation),
                     number(std::sqrt(squares / double(v.size() - 1))));
        }
        QCOMPARE(panelText(w, 4, AttributePanel::Kind), QStringLiteral("klasa"));
        QCOMPARE(panelText(w, 4, AttributePanel::Distinct), QStringLiteral("3"));
        // The class row has no numeric figures.
        QVERIFY(panelText(w, 4, AttributePanel::Mean).isEmpty());

        // A click on a row shows its histogram by class and selects that column in the grid.
        QTableWidget* table = panel->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(2, 0)).center());
        // A click on the panel's row 2 makes grid column 2 current and selects it whole: one-based
        // {3, 1, 3, 150}.
        QCOMPARE(d->grid()->currentIndex().column(), 2);
        QCOMPARE(d->grid()->selectedBlock()->range(), (CellRange{3, 1, 3, 150}));
        // The chart's histogram spans 1 to 6.9 and is split into the three class labels.
        QCOMPARE(panel->chart()->histogramRange(), (QPair<double, double>(1, 6.9)));
        QCOMPARE(panel->chart()->classLabels(),
                 (QStringList{"Iris-setosa", "Iris-versicolor", "Iris-virginica"}));
        QCOMPARE(panel->chart()->title(), QStringLiteral("Atrybut 3: histogram"));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(4, 0)).center());
        // For the class row the chart shows one bar for each class instead of a histogram.
        QCOMPARE(panel->chart()->barLabels(),
                 (QStringList{"Iris-setosa", "Iris-versicolor", "Iris-virginica"}));

        // It follows a change and its undo.
        d->grid()->setFocus();
        d->grid()->setCurrentIndex(d->model()->index(0, 0));
        // '1' opens the editor on (0, 0), and "00" makes it "100", larger than every value in
        // column 0.
        QTest::keyClick(d->grid(), '1');
        QTest::keyClicks(cellEditor(d), "00");
        QTest::keyClick(cellEditor(d), Qt::Key_Return);
        QTRY_COMPARE(panelText(w, 0, AttributePanel::Max), number(100));
        QVERIFY(panelSettled(w));
        // Undo restores the old cell, and the panel's Max returns to 7.9.
        QTest::keyClick(d->grid(), Qt::Key_Backspace, Qt::AltModifier);
        QTRY_COMPARE(panelText(w, 0, AttributePanel::Max), number(7.9));
        // ... and the active document.
        TDokument* other = openActive(w, sample("weather_nominal.data"));
        QVERIFY(other);
        QTRY_COMPARE(table->rowCount(), 5);
        // The headline tells which document's figures are shown.
        QTRY_VERIFY(panel->headline().startsWith(QStringLiteral("weather_nominal.data")));
        QVERIFY(panelSettled(w));
        QCOMPARE(panelText(w, 0, AttributePanel::Min), QString());  // no numbers
        // The Name column stays hidden for a file that names no attributes.
        QVERIFY(table->isColumnHidden(AttributePanel::Name));

        // A file that names its attributes: the names show.
        const QString arff = env_.work("named.arff");
        writeFile(arff,
                  "@relation t\n@attribute dlugosc numeric\n@attribute kolor {red,blue}\n"
                  "@attribute klasa {a,b}\n@data\n1.5,red,a\n2.5,blue,b\n");
        TDokument* named = openActive(w, arff);
        QVERIFY(named);
        QTRY_VERIFY(panel->headline().startsWith(QStringLiteral("named.arff")));
        QVERIFY(panelSettled(w));
        QVERIFY(!table->isColumnHidden(AttributePanel::Name));
        QCOMPARE(panelText(w, 0, AttributePanel::Name), QStringLiteral("dlugosc"));
        QCOMPARE(panelText(w, 1, AttributePanel::Name), QStringLiteral("kolor"));
        // The chart title adds the attribute's name after its one-based number.
        QCOMPARE(panel->chart()->title(), QStringLiteral("Atrybut 1 (dlugosc): histogram"));
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, calling init before every
// one.
QTEST_MAIN(GridTest)
#include "test_grid.moc"
