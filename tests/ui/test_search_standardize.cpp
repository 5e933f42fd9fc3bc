// Search and replace, search again and standardization from the document's popup menu.
#include <QMenu>

#include "EditingTestSupport.h"
#include "dataset/ChangeStep.h"
#include "ui/DocumentCommands.h"
#include "ui/mStandaryzacja.h"
#include "ui/mSzukanieUnit.h"

// Each slot builds its own main window and opens a freshly written file, so slots share only env_,
// whose settings init clears before each one.
class SearchStandardizeTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // Writes the bytes into the work folder and opens that path through the main window's open
    // command. Returns the document only once waitShown reports it shown, so a null result makes
    // the caller's QVERIFY end the slot.
    TDokument* openFile(TmMorvel& w, const char* name, const QByteArray& bytes) {
        writeFile(env_.work(name), bytes);
        TDokument* d = openThroughCommand(w, env_.work(name));
        return waitShown(d) ? d : nullptr;
    }

    // Matches the action's text exactly against the caption and returns null when no popup action
    // matches.
    static QAction* popupItem(TDokument* d, const QString& caption) {
        for (QAction* a : d->grid()->popupMenu()->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }

    // Search starts from the grid's current index, and the search dialog pre-fills its search
    // field from that cell's text.
    static void setCurrent(TDokument* d, int row, int col) {
        d->grid()->setCurrentIndex(d->model()->index(row, col));
    }

    static QPair<int, int> current(TDokument* d) {
        const QModelIndex at = d->grid()->currentIndex();
        return {at.row(), at.column()};
    }

    // "Wyszukaj/Zamień" with the dialog filled by fill, then OK.
    static void searchDialog(TDokument* d, const std::function<void(TWyszukajForm*)>& fill) {
        // The handler is set up before the popup item is triggered, because the dialog opens
        // modally inside trigger(); it fills the form and presses OK from within that modal run.
        whenModal<TWyszukajForm>([fill](TWyszukajForm* form) {
            fill(form);
            QTest::mouseClick(form->okButton(), Qt::LeftButton);
        });
        popupItem(d, "Wyszukaj/Zamień")->trigger();
    }

  private slots:
    // Cleared before every slot, so no slot sees dialog values or other settings left by an
    // earlier one.
    void init() { env_.clearSettings(); }

    void searchWalksColumnByColumnFromBelowTheCurrentCell() {
        TmMorvel w;
        w.show();
        // Column 0 holds a,b,c; column 1 holds x,y,a; column 2 holds q,a,q. From (2,0), no cell
        // below holds "a", so the search moves to column 1 and finds (2,1). F3 then finds nothing
        // lower in column 1 and stops at (1,2) in column 2.
        TDokument* d = openFile(w, "s.data", "a,x,q\nb,y,a\nc,a,q\n");
        QVERIFY(d);
        QCOMPARE(popupItem(d, "Wyszukaj/Zamień")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(popupItem(d, "Szukaj ponownie")->shortcut(), QKeySequence(Qt::Key_F3));
        BoxWatcher boxes;
        // Before any search.
        popupItem(d, "Szukaj ponownie")->trigger();
        // Only this box is recorded, because no search text exists yet for "Szukaj ponownie" to
        // reuse.
        QTRY_COMPARE(boxes.texts, QStringList{"Nie ma czego szukać!"});
        QCOMPARE(boxes.titles, QStringList{"Uwaga"});
        // The dialog starts with the current cell's text; from the last row of column 1 the search goes on at
        // the top of column 2.
        setCurrent(d, 2, 0);
        searchDialog(d, [](TWyszukajForm* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Wyszukaj"));
            QCOMPARE(unnamedOrUnreachable(form), QStringList());
            QCOMPARE(form->searchEdit()->text(), QStringLiteral("c"));
            QVERIFY(!form->replaceEdit()->isEnabled() && !form->columnEdit()->isEnabled());
            form->searchEdit()->setText("a");
        });
        QCOMPARE(current(d), qMakePair(2, 1));
        QCOMPARE(d->lastSearch(), QStringLiteral("a"));
        // The window is made active and the grid focused so the F3 click reaches the grid's
        // shortcut.
        QApplication::setActiveWindow(&w);
        d->grid()->setFocus();
        QTest::keyClick(d->grid(), Qt::Key_F3);
        QCOMPARE(current(d), qMakePair(1, 2));
        // Only above the cursor or in earlier columns: not found, and the cursor stays.
        popupItem(d, "Szukaj ponownie")->trigger();
        // Below (1,2) only "q" remains, and the "a" at (0,0) lies in an earlier column, so the
        // second box reports nothing found.
        QTRY_COMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts[1], QStringLiteral("Poszukiwany string 'a' nie został znaleziony w dokumencie"));
        QCOMPARE(current(d), qMakePair(1, 2));
        // Escape on the dialog searches for the current cell's text.
        setCurrent(d, 0, 0);
        whenModal<TWyszukajForm>(
            [](TWyszukajForm* form) { QTest::keyClick(form->searchEdit(), Qt::Key_Escape); });
        popupItem(d, "Wyszukaj/Zamień")->trigger();
        // From (0,0), the pre-filled text is "a"; column 0 below holds b and c, so the search
        // lands on (2,1) again.
        QCOMPARE(d->lastSearch(), QStringLiteral("a"));
        QCOMPARE(current(d), qMakePair(2, 1));
    }

    // The two modes always exclude each other with one chosen; Enter in the search mode only searches,
    // whatever the replace field holds.
    void theSearchModeNeverReplaces() {
        TmMorvel w;
        w.show();
        // From (0,0), column 0 below holds only "b", so the next "a" is (1,1) in column 1.
        TDokument* d = openFile(w, "m.data", "a,x\nb,a\n");
        QVERIFY(d);
        setCurrent(d, 0, 0);
        whenModal<TWyszukajForm>([](TWyszukajForm* form) {
            QVERIFY(form->searchButton()->isChecked() && !form->replaceButton()->isChecked());
            // Clicking the already chosen mode leaves the choice as it was instead of clearing it.
            clickOption(form->searchButton());  // the chosen mode once more
            QVERIFY(form->searchButton()->isChecked() && !form->replaceButton()->isChecked());
            clickOption(form->replaceButton());
            QVERIFY(!form->searchButton()->isChecked() && form->replaceButton()->isChecked());
            clickOption(form->replaceButton());
            QVERIFY(form->replaceButton()->isChecked());
            clickOption(form->searchButton());
            clickOption(form->searchButton());
            QVERIFY(form->searchButton()->isChecked() && !form->replaceButton()->isChecked());
            QVERIFY(!form->replaceEdit()->isEnabled());
            QTest::keyClick(form->searchEdit(), Qt::Key_Return);
        });
        popupItem(d, "Wyszukaj/Zamień")->trigger();
        QCOMPARE(current(d), qMakePair(1, 1));  // searched: the next "a"
        // The wait lets any delayed edit land, so the unchanged cells, the empty undo history and
        // the clean flag are checked after it.
        QTest::qWait(300);
        QCOMPARE(rowTexts(d, 0), (QStringList{"a", "x"}));
        QCOMPARE(rowTexts(d, 1), (QStringList{"b", "a"}));
        QCOMPARE(d->history().nextUndo(), nullptr);
        QVERIFY(!d->isModified());
    }

    void replaceWholeCellsInTheTableOrOneColumn() {
        TmMorvel w;
        w.show();
        // Only whole cells equal to "a" are replaced: (0,0), (1,1) and (1,2). "abc" is not a
        // whole-cell match and "A" differs in case, which gives the three cells in the note.
        TDokument* d = openFile(w, "r.data", "a,abc,A\nb,a,a\n");
        QVERIFY(d);
        // The snapshot from before the change is passed to waitShown so the check waits until the
        // grid shows the replaced table.
        const GridSnapshot* before = d->model()->snapshot();
        searchDialog(d, [](TWyszukajForm* form) {
            clickOption(form->replaceButton());
            QCOMPARE(form->windowTitle(), QStringLiteral("Wyszukaj i zamień"));
            QVERIFY(form->replaceEdit()->isEnabled() && !form->columnEdit()->isEnabled());
            QCOMPARE(form->replaceEdit()->text(), QStringLiteral("coś"));
            form->searchEdit()->setText("a");
            form->replaceEdit()->setText("ż");
        });
        QVERIFY(waitShown(d, before));
        QCOMPARE(rowTexts(d, 0), (QStringList{"ż", "abc", "A"}));
        QCOMPARE(rowTexts(d, 1), (QStringList{"b", "ż", "ż"}));
        QCOMPARE(d->history().nextUndo()->name(), std::string("Zamień"));
        QTRY_COMPARE(w.commandNote(), QStringLiteral("Zamieniono 3 komórki"));
        // One column; a column number outside the table means the first.
        before = d->model()->snapshot();
        searchDialog(d, [](TWyszukajForm* form) {
            clickOption(form->replaceButton());
            clickOption(form->oneColumnButton());
            QVERIFY(form->columnEdit()->isEnabled());
            form->searchEdit()->setText("ż");
            form->replaceEdit()->setText("z");
            // There are three columns, so 7 falls back to column 1. Only the "ż" at (0,0) becomes
            // "z", and the note counts one cell.
            form->columnEdit()->setText("7");
        });
        QVERIFY(waitShown(d, before));
        QCOMPARE(rowTexts(d, 0), (QStringList{"z", "abc", "A"}));
        QCOMPARE(rowTexts(d, 1), (QStringList{"b", "ż", "ż"}));
        QTRY_COMPARE(w.commandNote(), QStringLiteral("Zamieniono 1 komórkę"));
        // A column that is not a number: the conversion error, the dialog stays, nothing is replaced.
        BoxWatcher boxes;
        bool stayed = false;
        // stayed is captured by reference so it can be read after the modal dialog returns. The
        // error box is awaited inside the handler while the dialog is still open, and Escape then
        // closes it without replacing.
        whenModal<TWyszukajForm>([&](TWyszukajForm* form) {
            clickOption(form->replaceButton());
            clickOption(form->oneColumnButton());
            form->columnEdit()->setText("trzecia");
            QTest::keyClick(form->columnEdit(), Qt::Key_Return);
            QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
            stayed = form->isVisible();
            QTest::keyClick(form->columnEdit(), Qt::Key_Escape);
        });
        popupItem(d, "Wyszukaj/Zamień")->trigger();
        QVERIFY(stayed);
        QCOMPARE(rowTexts(d, 1), (QStringList{"b", "ż", "ż"}));
        // What lands in the file: Windows-1250 bytes.
        QVERIFY(activate(w, d));
        // The chooser hook answers the save request with the out.data path, so no file dialog
        // appears. The busy wait lets the save action run against an idle document.
        w.setFileChooser([&](const FileRequest&) { return FileChoice{true, env_.work("out.data"), 4}; });
        QTRY_VERIFY(!d->isBusy());
        w.action("SaveAs1")->trigger();
        // The raw file bytes are checked, not the decoded text, so the encoding used for "ż" is
        // what is tested.
        QTRY_VERIFY(readAll(env_.work("out.data")).contains("b,\xbf,\xbf"));
    }

    void standardizationOfAColumnAndItsRules() {
        TmMorvel w;
        w.show();
        // Column 0 holds 2, 4, ? and 8. The expected 0.25, 0.5, ? and 1 equal each value over the
        // column's largest value, 8, with "?" kept.
        TDokument* d = openFile(w, "st.data", "2,a,1\n4,b,2\n?,c,2\n8,d,1\n");
        QVERIFY(d);
        QAction* item = popupItem(d, "Standaryzacja");
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        const GridSnapshot* before = d->model()->snapshot();
        whenModal<TStandaryzacjaForm>([](TStandaryzacjaForm* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Standaryzacja"));
            QCOMPARE(unnamedOrUnreachable(form), QStringList());
            QVERIFY(form->methodButton(0)->isChecked() && form->scopeButton(0)->isChecked());
            QVERIFY(!form->kEdit()->isEnabled() && !form->columnEdit()->isEnabled());
            clickOption(form->scopeButton(1));
            QVERIFY(form->columnEdit()->isEnabled());
            QTest::keyClick(form->columnEdit(), Qt::Key_Return);  // column 1
        });
        QApplication::setActiveWindow(&w);
        d->grid()->setFocus();
        // The dialog is opened by Ctrl+L on the focused grid, which checks that the shortcut works
        // and not just that it is set.
        QTest::keyClick(d->grid(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(waitShown(d, before));
        QCOMPARE(cell(d, 0, 0) + " " + cell(d, 1, 0) + " " + cell(d, 2, 0) + " " + cell(d, 3, 0),
                 QStringLiteral("0.25 0.5 ? 1"));
        QCOMPARE(d->history().nextUndo()->name(), std::string("Standaryzacja"));

        // A text that is not a number: the message, the default in its place, the dialog open, nothing
        // changed; then k = 1,7 (truncated to 1) on the class column chosen by a number past the last.
        BoxWatcher boxes;
        bool stayed = false;
        before = d->model()->snapshot();
        whenModal<TStandaryzacjaForm>([&](TStandaryzacjaForm* form) {
            clickOption(form->methodButton(1));
            QVERIFY(form->kEdit()->isEnabled());
            form->kEdit()->setText("dwa");
            clickOption(form->scopeButton(1));
            form->columnEdit()->setText("9");
            QTest::keyClick(form->kEdit(), Qt::Key_Return);
            QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
            // After the box, the dialog is still visible and the k field holds the default "1".
            // Both are recorded here and checked once trigger() returns.
            stayed = form->isVisible() && form->kEdit()->text() == "1";
            form->kEdit()->setText("1,7");
            QTest::keyClick(form->kEdit(), Qt::Key_Return);
        });
        item->trigger();
        QVERIFY(stayed);
        QCOMPARE(
            boxes.texts,
            QStringList{"W dostępne okienka edycyjne trzeba wpisywać cyfry!\nUstawiam wartości domyślne!"});
        QVERIFY(waitShown(d, before));
        // 1, 2, 2, 1: mean 1.5, sd 0.57735, bounds 0.92265 and 2.0774 (as morvel-batch standardize gives).
        QCOMPARE(cell(d, 0, 2) + " " + cell(d, 1, 2), QStringLiteral("0.48138 0.96276"));
        // With the bounds above, 1 / 2.0774 gives 0.48138 and 2 / 2.0774 gives 0.96276. Column 0
        // still reads 0.25, so the second run changed only the chosen column.
        QCOMPARE(cell(d, 0, 0), QStringLiteral("0.25"));

        // Off while the document is busy.
        sendMessage(d, Msg::Busy, 0, 0);
        // The popup item follows the Busy message: off after the first send, on again after the
        // second.
        QVERIFY(!item->isEnabled());
        sendMessage(d, Msg::Busy, 1, 0);
        QVERIFY(item->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs each private slot in order, calling init before
// every one.
QTEST_MAIN(SearchStandardizeTest)
#include "test_search_standardize.moc"
