// Cut and Copy through their dialog, the clipboard window, and Paste, driven through the main window.
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>

#include "EditingTestSupport.h"
#include "dataset/ChangeStep.h"
#include "ui/DeleteCopyDialog.h"
#include "ui/mSchowek.h"
#include "ui/mWklejanieUnit.h"

// Each slot builds its own main window; env_ gives the whole program one settings store and work
// folder, and init clears the settings before every slot so that one slot's choices do not reach
// the next.
class CutCopyPasteTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // A KNN file of 4 rows and 6 columns with continuous flags; the class is the last column.
    TDokument* openKnn(TmMorvel& w) {
        // Four data rows of six cells. The flags are 1 0 0 1 1 0 and the last column holds k or m,
        // so the later checks can see flags and class follow the columns that remain.
        writeFile(env_.work("flags.d"),
                  "//KNN klasa='-1' row='4' col='6'  Continous={1 0 0 1 1 0}\r\n//\r\n//\r\n"
                  "*1 a b 4 5 k$\r\n*2 c d 9 10 m$\r\n*3 e f 2 7 k$\r\n*4 g h 8 3 m$\r\n%*\r\n");
        TDokument* d = openThroughCommand(w, env_.work("flags.d"));
        // A document that is not shown in time gives nullptr, so a caller's QVERIFY(d) fails
        // instead of using a half-loaded document.
        return waitShown(d) ? d : nullptr;
    }

    // Opens the Cut or Copy dialog through the command (or its key in the grid) and waits for it.
    static DeleteCopyDialog* startDialog(TmMorvel& w, const char* command, TDokument* byKey = nullptr) {
        // With a document given, the shortcut is pressed in its grid: Ctrl+X for "Cut1" and Ctrl+C
        // for anything else. This covers the key path instead of the action.
        if (byKey)
            QTest::keyClick(byKey->grid(), command == QByteArray("Cut1") ? Qt::Key_X : Qt::Key_C,
                            Qt::ControlModifier);
        else
            w.action(command)->trigger();
        // The dialog is not modal, so the trigger returns at once; this polls for up to 5 s,
        // letting events run, until it is visible.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (auto* dialog = w.findChild<DeleteCopyDialog*>(); dialog && dialog->isVisible()) return dialog;
            QTest::qWait(10);
        }
        return nullptr;
    }

    // The text is set directly, without key events; the dialog reads both edits only when
    // accepted.
    static void typeRange(DeleteCopyDialog* dialog, const QString& from, const QString& to) {
        dialog->fromEdit()->setText(from);
        dialog->toEdit()->setText(to);
    }

  private slots:
    void init() { env_.clearSettings(); }

    void cutTwoColumnsThenTwoRowsFlagsAndClassFollow() {
        TmMorvel w;
        w.show();
        TDokument* d = openKnn(w);
        QVERIFY(d);
        // A drag over columns 2 and 3 proposes them.
        dragOnGrid(d, 0, 1, 2, 2);
        QPointer<DeleteCopyDialog> dialog = startDialog(w, "Cut1");
        QVERIFY(dialog);
        QVERIFY(d->isBusy() && d->dialogOpen());
        QVERIFY(!w.action("Cut1")->isEnabled());
        QVERIFY(dialog->windowTitle().startsWith("Usuwanie ") && dialog->windowTitle().endsWith("flags.d"));
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!dialog->isModal());
        QCOMPARE(w.statusText(), QStringLiteral("Usuwanie wierszy i kolumn"));
        QCOMPARE(dialog->rangeLabel()->text(), QStringLiteral("Numery usuwanych kolumn"));
        QCOMPARE(dialog->fromEdit()->text(), QStringLiteral("2"));
        QCOMPARE(dialog->toEdit()->text(), QStringLiteral("3"));
        QCOMPARE(unnamedOrUnreachable(dialog), QStringList());
        // The spy is created before OK so it keeps every status message of the cut; the check
        // looks for the deletion message among all of them, not only the last.
        QSignalSpy status(w.statusBar(), &QStatusBar::messageChanged);
        // waitShown waits for a snapshot other than this one, that is, for the grid shown after
        // the cut.
        const GridSnapshot* shown = d->model()->snapshot();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QVERIFY(waitShown(d, shown));
        QStringList texts;
        for (const auto& args : status) texts << args.at(0).toString();
        QVERIFY(texts.contains("Kolumna usunięta"));
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(!d->isBusy() && !d->dialogOpen());
        // Row "*2 c d 9 10 m" loses c and d, leaving 2 9 10 m. The class column moves from 5 to 3
        // (0-based).
        QCOMPARE(rowTexts(d, 1), (QStringList{"2", "9", "10", "m"}));
        QCOMPARE(d->dataset()->getOption().classCol, 3);
        // Flags 1 0 0 1 1 0 lose positions 1 and 2, leaving 1 1 1 0.
        QCOMPARE(*d->dataset()->getContinuous(), (Flags{1, 1, 1, 0}));
        QCOMPARE(d->history().nextUndo()->name(), std::string("Wytnij"));

        // The drag was used: the next Cut proposes every column; rows 3 and 2 typed in rows mode.
        dialog = startDialog(w, "Cut1");
        QVERIFY(dialog);
        QCOMPARE(dialog->fromEdit()->text(), QStringLiteral("1"));
        QCOMPARE(dialog->toEdit()->text(), QStringLiteral("4"));
        clickOption(dialog->rowsButton());
        QCOMPARE(dialog->rangeLabel()->text(), QStringLiteral("Numery usuwanych wierszy"));
        // Switching to rows keeps "4" in the second edit, which matches the four rows present.
        QCOMPARE(dialog->toEdit()->text(), QStringLiteral("4"));
        // The bounds are given in reverse order: rows 2 and 3 go, leaving rows 1 and 4. Row 4 then
        // reads 4 8 3 m.
        typeRange(dialog, "3", "2");
        const GridSnapshot* before = d->model()->snapshot();
        // Return in an edit accepts the dialog as OK does.
        QTest::keyClick(dialog->toEdit(), Qt::Key_Return);
        QVERIFY(waitShown(d, before));
        QCOMPARE(d->model()->rowCount(), 2);
        QCOMPARE(rowTexts(d, 1), (QStringList{"4", "8", "3", "m"}));

        // Saved: the info line carries the flags that followed their columns; the class is still the last.
        QVERIFY(activate(w, d));
        w.setFileChooser([&](const FileRequest&) { return FileChoice{true, env_.work("cut.d"), 4}; });
        w.action("SaveAs1")->trigger();
        QTRY_VERIFY(readAll(env_.work("cut.d")).contains("*4 8 3 m$"));
        // The info line is the text before the first '\r'. Only the start of the flags is checked,
        // since a fourth flag follows.
        const QByteArray info = readAll(env_.work("cut.d")).split('\r').first();
        QVERIFY2(info.contains("klasa='-1' row='2' col='4'") && info.contains("Continous={1 1 1 "), info);
    }

    void dialogChecksItsNumbersAndKeepsEveryRow() {
        TmMorvel w;
        w.show();
        TDokument* d = openKnn(w);
        QVERIFY(d);
        // A click on a cell: from it to the current cell, which the click made.
        dragOnGrid(d, 1, 2, 1, 2);
        QPointer<DeleteCopyDialog> dialog = startDialog(w, "Cut1");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        QCOMPARE(dialog->fromEdit()->text() + dialog->toEdit()->text(), QStringLiteral("33"));
        // While another window is active the timer puts the recorded cells back into the edits.
        dialog->toEdit()->setText("5");
        QApplication::setActiveWindow(&w);
        // With the main window active, the dialog's timer replaces the typed "5" with the recorded
        // cell within 2 s.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->toEdit()->text(), QStringLiteral("3"), 2000);
        QApplication::setActiveWindow(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        BoxWatcher boxes;
        // A zero is refused with a warning, and afterwards the edits hold 1 and 2. A letter is
        // refused with a different text and the title "Błąd".
        typeRange(dialog, "2", "0");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_COMPARE(boxes.texts, QStringList{"W okienko edycyjne musisz wpisać cyfrę"});
        QCOMPARE(boxes.titles, QStringList{"Uwaga"});
        QCOMPARE(dialog->fromEdit()->text() + dialog->toEdit()->text(), QStringLiteral("12"));
        typeRange(dialog, "x", "2");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_COMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts[1], QStringLiteral("To nie jest cyfra!!!"));
        QCOMPARE(boxes.titles[1], QStringLiteral("Błąd"));
        QVERIFY(dialog && dialog->isVisible());
        // Neither refusal removed anything: all six columns remain.
        QCOMPARE(d->model()->columnCount(), 6);
        // Every row: nothing is deleted, the dialog closes and no change is recorded.
        clickOption(dialog->rowsButton());
        // Rows 1 to 99 cover every row. The dialog closes, yet the row count stays 4 and no undo
        // step is recorded.
        typeRange(dialog, "1", "99");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(!d->isBusy());
        QCOMPARE(d->model()->rowCount(), 4);
        QCOMPARE(d->history().nextUndo(), nullptr);
        // Escape closes the dialog without action.
        dialog = startDialog(w, "Cut1");
        QVERIFY(dialog);
        // Escape in an edit closes the dialog; the document stops being busy and its dialog flag
        // clears.
        QTest::keyClick(dialog->fromEdit(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(!d->isBusy() && !d->dialogOpen());
        QCOMPARE(d->model()->columnCount(), 6);
    }

    void copyRowsThenPasteAtTheTopAndPastTheEnd() {
        TmMorvel w;
        w.show();
        TDokument* d = openKnn(w);
        QVERIFY(d);
        QPointer<DeleteCopyDialog> dialog = startDialog(w, "Copy1", d);  // Ctrl+C in the grid
        QVERIFY(dialog);
        QVERIFY(dialog->windowTitle().startsWith("Kopiowanie do schowka "));
        clickOption(dialog->rowsButton());
        QCOMPARE(dialog->rangeLabel()->text(), QStringLiteral("Numery kopiowanych wierszy"));
        // Rows 2 then 1 are typed, yet the clipboard holds rows 1 and 2 in table order. Each cell
        // is followed by a TAB and each line ends in CRLF.
        typeRange(dialog, "2", "1");  // the typed rows are the ones copied
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(!d->isBusy());
        const QString copied = QStringLiteral("1\ta\tb\t4\t5\tk\t\r\n2\tc\td\t9\t10\tm\t\r\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // After a copy the clipboard window exists but stays hidden; takeText still returns the
        // copied text.
        QVERIFY(w.edits()->clipboardWindow() && !w.edits()->clipboardWindow()->isVisible());
        QCOMPARE(w.edits()->clipboardWindow()->takeText(), copied.toStdString());
        w.action("Schowek1")->trigger();  // shown, the window shows the copied rows
        // The editor shows the same text without the '\r' characters.
        QCOMPARE(w.edits()->clipboardWindow()->editor()->toPlainText(), QString(copied).remove('\r'));
        w.edits()->clipboardWindow()->close();
        QCOMPARE(d->model()->rowCount(), 4);  // a copy changes nothing

        // The paste form is modal, so the trigger blocks until it closes. whenModal is set up
        // first so its zero-delay timer acts from inside the modal loop. The form proposes rows; a
        // position of 1 means the top.
        auto paste = [&](const QString& position, bool asRows) {
            whenModal<TWklejForm>([=](TWklejForm* form) {
                QCOMPARE(form->windowTitle(), QStringLiteral("Opcje wklejania"));
                QCOMPARE(unnamedOrUnreachable(form), QStringList());
                QVERIFY(form->rowsButton()->isChecked());
                if (!asRows) form->columnsButton()->setChecked(true);
                form->positionEdit()->setText(position);
                QTest::keyClick(form->positionEdit(), Qt::Key_Return);
            });
            const GridSnapshot* before = d->model()->snapshot();
            w.action("Paste1")->trigger();
            return waitShown(d, before);
        };
        // Two rows at the top make 6. Row 0 is the pasted copy of row 1, and row 2 is the original
        // row 1 pushed down.
        QVERIFY(paste("1", true));
        QCOMPARE(d->model()->rowCount(), 6);
        QCOMPARE(rowTexts(d, 0), (QStringList{"1", "a", "b", "4", "5", "k"}));
        QCOMPARE(rowTexts(d, 2), (QStringList{"1", "a", "b", "4", "5", "k"}));
        // A position past the end appends: 8 rows, the last being the copy of row 2.
        QVERIFY(paste("99", true));
        QCOMPARE(d->model()->rowCount(), 8);
        QCOMPARE(rowTexts(d, 7), (QStringList{"2", "c", "d", "9", "10", "m"}));
        QCOMPARE(d->history().nextUndo()->name(), std::string("Wklej"));
    }

    void textFromAnotherProgramPastesWithItsLastColumnAndLastLine() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.t"));
        QVERIFY(waitShown(d));
        const int rows = d->model()->rowCount();
        // A spreadsheet block: no TAB after the last cell, no line end after the last line.
        QGuiApplication::clipboard()->setText("sunny\thot\thigh\tFALSE\tno\r\nrainy\tmild\thigh\tTRUE\tyes");
        // OK with the proposed position puts the rows at the top, as rows 0 and 1.
        whenModal<TWklejForm>([](TWklejForm* form) { QTest::mouseClick(form->okButton(), Qt::LeftButton); });
        const GridSnapshot* before = d->model()->snapshot();
        w.action("Paste1")->trigger();
        QVERIFY(waitShown(d, before));
        QCOMPARE(d->model()->rowCount(), rows + 2);
        QCOMPARE(rowTexts(d, 0), (QStringList{"sunny", "hot", "high", "FALSE", "no"}));
        QCOMPARE(rowTexts(d, 1), (QStringList{"rainy", "mild", "high", "TRUE", "yes"}));
    }

    void badPositionKeepsThePasteDialogOpen() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.t"));
        QVERIFY(waitShown(d));
        QGuiApplication::clipboard()->setText("a\tb\tc\td\te\t\r\n");
        const int rows = d->model()->rowCount();
        BoxWatcher boxes;
        // A failed QVERIFY inside the lambda would only return from the lambda, so the result is
        // carried out in this flag and checked after the trigger.
        bool stayedOpen = false;
        whenModal<TWklejForm>([&](TWklejForm* form) {
            form->positionEdit()->setText("drugi");
            QTest::mouseClick(form->okButton(), Qt::LeftButton);
            QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
            // After the warning the form stays open with its position reset to "1"; Escape then
            // closes it without pasting.
            stayedOpen = form->isVisible() && form->positionEdit()->text() == "1";
            QTest::keyClick(form->positionEdit(), Qt::Key_Escape);
        });
        w.action("Paste1")->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(
            boxes.texts,
            QStringList{"W dostępnym okienku edycyjnym trzeba wpisywać cyfry!\nUstawiam wartości domyślne!"});
        // Gives any late paste time to happen before checking that the row count and history are
        // unchanged.
        QTest::qWait(300);
        QVERIFY(!d->isBusy());
        QCOMPARE(d->model()->rowCount(), rows);
        QCOMPARE(d->history().nextUndo(), nullptr);
    }

    void clipboardWindowShowsTheClipboardAndGivesBackItsEdits() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        QGuiApplication::clipboard()->setText(QStringLiteral("łódź\t1\t\r\n"));
        w.action("Schowek1")->trigger();
        TSchowek* window = w.edits()->clipboardWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Schowek"));
        QCOMPARE(unnamedOrUnreachable(window), QStringList());
        QCOMPARE(window->editor()->toPlainText(), QStringLiteral("łódź\t1\t\n"));
        // The editor shows LF line ends, while takeText gives the file's code page with CRLF.
        QCOMPARE(window->takeText(), std::string("\xb3\xf3\x64\x9f\t1\t\r\n"));  // Windows-1250
        // Closed without edits: a clipboard that changed meanwhile stays as it is.
        QGuiApplication::clipboard()->setText(QStringLiteral("later"));
        window->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("later"));
        // Shown again it reloads; an edit goes to the clipboard when the window closes.
        w.action("Schowek1")->trigger();
        // The same window object is reused and reloads the current clipboard.
        QCOMPARE(w.edits()->clipboardWindow(), window);
        QCOMPARE(window->editor()->toPlainText(), QStringLiteral("later"));
        window->editor()->selectAll();
        // Typing replaces the selected text; the TAB goes into the text, and the close then puts
        // "x\ty" on the clipboard.
        QTest::keyClicks(window->editor(), "x\ty");
        window->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x\ty"));
    }
};

// The class uses Q_OBJECT inside this .cpp, so its moc output is included here; QTEST_MAIN creates
// the application and runs each private slot.
QTEST_MAIN(CutCopyPasteTest)
#include "test_cut_copy_paste.moc"
