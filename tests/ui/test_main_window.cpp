// The main window: caption, menus, toolbar, command states, status texts and the stored settings.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "UiTestSupport.h"
#include "tasks/mTasks.h"
#include "ui/mMorvel1.h"
#include "ui/mMorvel2.h"
#include "ui/mSchowek.h"

// Test fixture for the main window: each private slot is a Qt Test case, and `env_` provides the
// settings store and work folder that the cases reset and write into.
class MainWindowTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

  private slots:
    // Qt Test calls init before every case, so each window starts from first-start defaults and no
    // case sees settings another case wrote at shutdown.
    void init() { env_.clearSettings(); }

    // Checks the caption, the four top-level menus in order, and every item of each menu with its
    // shortcut.
    void captionMenusAndShortcuts() {
        TmMorvel w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Morvel"));
        QStringList menus;
        for (QAction* a : w.menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{"&Plik", "&Edycja", "&Okno", "Po&moc"}));
        // Lists one menu's items as "text<TAB>shortcut" in portable form, with "-" for each
        // separator; an item without a shortcut still ends in a tab, e.g. "Zapisz &historię jako
        // skrypt…\t".
        auto items = [&](int menu) {
            QStringList out;
            for (QAction* a : w.menuBar()->actions()[menu]->menu()->actions())
                out << (a->isSeparator()
                            ? QStringLiteral("-")
                            : a->text() + "\t" + a->shortcut().toString(QKeySequence::PortableText));
            return out;
        };
        // The indices 0 to 3 follow the order of the menu bar compared above, so a reordered menu
        // bar shifts every expectation below.
        QCOMPARE(items(0), (QStringList{"&Nowy\tCtrl+N", "&Otwórz...\tCtrl+O", "&Zapisz\tCtrl+Z",
                                        "Zapisz &Jako...\tCtrl+S", "Zapisz &historię jako skrypt…\t", "-",
                                        "&Koniec\tCtrl+Q"}));
        QCOMPARE(items(1), (QStringList{"Cofnij\tAlt+Backspace",
                                        "Ponów\tCtrl+Y",
                                        "-",
                                        "&Wytnij\tCtrl+X",
                                        "&Kopiuj\tCtrl+C",
                                        "Wkjej\tCtrl+V",
                                        "Pokaż schowek\tCtrl+D",
                                        "-",
                                        "Transformacja typ1\tF4",
                                        "Transformacja typ2\tF5",
                                        "PCA\tF6",
                                        "Opcje  transformacji 1\tShift+F1",
                                        "Opcje  transformacji 2\tShift+F2",
                                        "-",
                                        "Zapisz kodowanie…\t",
                                        "Zastosuj kodowanie…\t",
                                        "-",
                                        "Kopiuj zaznaczenie\tCtrl+Shift+C",
                                        "Wklej w zaznaczenie\tCtrl+Shift+V",
                                        "Wyczyść zaznaczenie\tDel",
                                        "-",
                                        "Sortuj rosnąco\t",
                                        "Sortuj malejąco\t"}));
        QCOMPARE(items(2), (QStringList{"&Jedno pod drugim\tF9", "&Kaskada\tF10", "&Obok siebie\tF11",
                                        "&Pozamykaj wszystkie...\tShift+Del", "-", "&Atrybuty\tF12"}));
        QCOMPARE(items(3), (QStringList{"&Pomoc\tF1", "&O programie\tCtrl+A"}));
    }

    // Checks the toolbar: buttons in order by object name, its height, and the tooltip and status
    // hint each button takes from its action.
    void toolbarButtonsInOrderWithHints() {
        TmMorvel w;
        auto* bar = w.findChild<QToolBar*>("ToolBar1");
        QVERIFY(bar);
        QStringList order;
        for (QAction* a : bar->actions())
            order << (a->isSeparator() ? QStringLiteral("-") : bar->widgetForAction(a)->objectName());
        QCOMPARE(order, (QStringList{"Nowy0", "Odczyt0", "Zapis0", "-", "Morvel0", "Morvel1", "Morvel2", "-",
                                     "Usun0", "Kopiuj0", "Wklej0", "Cofnij0", "Ponow0", "-", "Up0", "Down0",
                                     "Cas0"}));
        // The height is fixed at exactly 41 pixels, so a change of icon size or margins fails
        // here.
        QCOMPARE(bar->height(), 41);
        QCOMPARE(w.action("Trans1")->toolTip(), QStringLiteral("Wykonanie transformacji pierwszego typu"));
        QCOMPARE(
            w.action("Trans1")->statusTip(),
            QStringLiteral("Wykonuje transformację danych pierwszego typu zgodnie z ustawionymi opcjami"));
        QCOMPARE(w.action("New1")->toolTip(), QStringLiteral("Generowanie losowych danych"));
        QCOMPARE(w.action("New1")->statusTip(), QStringLiteral("Generowanie losowych danych"));
        // An action with no status tip must keep an empty one rather than repeat its tooltip,
        // unlike New1 just above.
        QVERIFY(w.action("Save1")->statusTip().isEmpty());
        struct Hint {
            const char *action, *button, *tip, *status;
        };
        // Each row names an action, the toolbar button that should carry it as its default action,
        // and that action's two hint texts.
        const Hint hints[] = {
            {"Trans3", "Morvel2", "Wykonanie transformacji PCA", "Wykonanie transformacji PCA"},
            {"Cut1", "Usun0", "Usuwanie danych", "Usuwanie w otwartym dokumencie wierszy i kolumn"},
            {"Copy1", "Kopiuj0", "Kopiuj do schowka", "Kopiowanie zaznaczonego fragmentu do schowka"},
            {"Paste1", "Wklej0", "Wklej ze schowka", "Wklejenie ze schowka"},
        };
        for (const Hint& h : hints) {
            QCOMPARE(w.action(h.action)->toolTip(), QString::fromUtf8(h.tip));
            QCOMPARE(w.action(h.action)->statusTip(), QString::fromUtf8(h.status));
            auto* button = bar->findChild<QToolButton*>(h.button);
            // The button's name is the failure message, so a missing button or one bound to the
            // wrong action is reported by name.
            QVERIFY2(button && button->defaultAction() == w.action(h.action), h.button);
            QVERIFY(!button->icon().isNull());
        }
        QVERIFY(w.action("Schowek1")->statusTip().isEmpty());
    }

    // A screen reader names every toolbar button by its command and announces the clipboard window as a
    // window.
    void toolbarButtonsAndTheClipboardWindowToAScreenReader() {
        // The window is shown, presumably so the accessibility interfaces of its buttons and the
        // clipboard window are reported as they appear on screen.
        TmMorvel w;
        w.show();
        auto* bar = w.findChild<QToolBar*>("ToolBar1");
        QVERIFY(bar);
        QStringList names;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            QWidget* button = bar->widgetForAction(a);
            QVERIFY2(!accessibleName(button).isEmpty(), qPrintable(button->objectName()));
            names << accessibleName(button);
        }
        // The last three buttons, Up0, Down0 and Cas0, are named after the Window menu commands,
        // in toolbar order.
        QCOMPARE(names.mid(names.size() - 3), (QStringList{"Jedno pod drugim", "Obok siebie", "Kaskada"}));
        QCOMPARE(accessibleRole(bar->findChild<QToolButton*>("Cas0")), QAccessible::Button);
        // The clipboard window exists only after showClipboard; it is closed at the end so it does
        // not outlive the main window.
        w.edits()->showClipboard();
        QVERIFY(w.edits()->clipboardWindow());
        QCOMPARE(accessibleRole(w.edits()->clipboardWindow()), QAccessible::Window);
        QCOMPARE(accessibleName(w.edits()->clipboardWindow()), QStringLiteral("Schowek"));
        w.edits()->clipboardWindow()->close();
    }

    // Checks that hover hints reach the status bar and that a disabled toolbar button shows no
    // tooltip until a command-state message enables it.
    void hintsInTheStatusBarAndTooltipsOfDisabledButtons() {
        TmMorvel w;
        w.show();
        w.action("Trans2")->showStatusText(&w);
        QCOMPARE(w.statusText(),
                 QStringLiteral("Wykonuje transformację danych drugiego typu zgodnie z ustawionymi opcjami"));
        w.action("Exit1")->showStatusText(&w);  // an item without a hint clears the text
        QCOMPARE(w.statusText(), QString());
        auto* save = w.findChild<QToolButton*>("Zapis0");
        QVERIFY(save);
        // A tooltip event at local point (4,4) of the Save button, mapped to screen coordinates,
        // stands in for the mouse resting on the button; the same event is sent again after the
        // state change.
        QHelpEvent tip(QEvent::ToolTip, QPoint(4, 4), save->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(save, &tip);
        QCOMPARE(QToolTip::text(), QString());  // document commands off: no tooltip
        // State 2 turns the document commands on, as commandStateMessages shows, so the same event
        // now yields the tooltip.
        sendMessage(&w, Msg::CommandState, 2, 0);
        QApplication::sendEvent(save, &tip);
        QCOMPARE(QToolTip::text(), QStringLiteral("Zapisanie pliku"));
        // Hides the tooltip so it does not stay on screen into later cases.
        QToolTip::hideText();
    }

    // With no document open, every command that acts on a document starts disabled and so does the
    // Window menu; file creation, opening, exit and the two option dialogs stay available.
    void startsWithDocumentCommandsDisabled() {
        TmMorvel w;
        for (const char* name :
             {"Save1", "SaveAs1", "Cut1", "Copy1", "Paste1", "Schowek1", "Trans1", "Trans2", "Trans3",
              "Tile1", "Cascade1", "ArrangeAll1", "CloseAll1", "Up0", "Down0", "Cas0"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        QVERIFY(!w.windowMenu()->menuAction()->isEnabled());
        for (const char* name : {"New1", "Open1", "Exit1", "OptionTrans1", "OptionTrans2"})
            QVERIFY2(w.action(name)->isEnabled(), name);
    }

    // Drives the command states through the message the documents send: 2 enables everything, 1 a
    // busy document, 0 a closed one.
    void commandStateMessages() {
        TmMorvel w;
        // The message handler returns 1 to report it handled the state.
        QCOMPARE(sendMessage(&w, Msg::CommandState, 2, 0), 1L);
        QVERIFY(w.action("Save1")->isEnabled() && w.action("Up0")->isEnabled());
        // A busy active document: document commands off, the Window menu on, its buttons off.
        sendMessage(&w, Msg::CommandState, 1, 0);
        for (const char* name : {"Save1", "Trans1", "Cut1", "Copy1", "Paste1", "Schowek1", "Trans3"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        QVERIFY(w.windowMenu()->menuAction()->isEnabled());
        QVERIFY(w.action("Tile1")->isEnabled());
        QVERIFY(!w.action("Up0")->isEnabled());
        QVERIFY(w.action("New1")->isEnabled() && w.action("Open1")->isEnabled());
        // A closing document with nothing else open disables them.
        sendMessage(&w, Msg::CommandState, 2, 0);
        // State 0 follows a state 2 to show that closing undoes an earlier enabling, not just the
        // initial state.
        sendMessage(&w, Msg::CommandState, 0, 0);
        QVERIFY(!w.action("Save1")->isEnabled());
    }

    // One row per status-text number; lParam matters only for number 3, where a non-zero value (5
    // here) selects the row text and 0 the column text, and for number 8, where it carries the
    // transformation type and scope.
    void statusTexts_data() {
        QTest::addColumn<long>("number");
        QTest::addColumn<long>("lParam");
        QTest::addColumn<QString>("text");
        QTest::newRow("showing") << 0L << 0L << QStringLiteral("Wyświetlam dane ");
        QTest::newRow("shown") << 1L << 0L << QStringLiteral("Dane wyświetlone ");
        QTest::newRow("deleting") << 2L << 0L << QStringLiteral("Usuwanie wierszy i kolumn");
        QTest::newRow("row deleted") << 3L << 5L << QStringLiteral("Wiersz usunięty");
        QTest::newRow("column deleted") << 3L << 0L << QStringLiteral("Kolumna usunięta");
        QTest::newRow("type 1") << 4L << 0L << QStringLiteral("Wykonuję proste zastępowanie danych");
        QTest::newRow("pca") << 5L << 0L << QStringLiteral("Wykonuję transformację PCA");
        QTest::newRow("combination") << 6L << 0L << QStringLiteral("Tworzę kombinację liniową danych");
        QTest::newRow("copying") << 7L << 0L << QStringLiteral("Kopiowanie wierszy i kolumn");
        // %1 takes the transformation type and %2 the scope phrase; the Document scope adds an
        // empty phrase, so the text reads "Transformacja typ1 nie zmieniła żadnej kolumny; nie ma
        // czego cofać".
        const char* const unchanged = "Transformacja typ%1 nie zmieniła żadnej kolumny%2; nie ma czego cofać";
        QTest::newRow("type 1 unchanged") << 8L << unchangedParam(1, UnchangedScope::Document)
                                          << QString::fromUtf8(unchanged).arg(1).arg(QString());
        QTest::newRow("type 2, the pair unchanged")
            << 8L << unchangedParam(2, UnchangedScope::Pair)
            << QString::fromUtf8(unchanged).arg(2).arg(QStringLiteral(" w plikach pary"));
        QTest::newRow("type 2, its test file unchanged")
            << 8L << unchangedParam(2, UnchangedScope::Test)
            << QString::fromUtf8(unchanged).arg(2).arg(QStringLiteral(" pliku testowego"));
        QTest::newRow("type 1, its training file unchanged")
            << 8L << unchangedParam(1, UnchangedScope::Training)
            << QString::fromUtf8(unchanged).arg(1).arg(QStringLiteral(" pliku treningowego"));
    }
    // Each row is sent to a fresh window, and a second message with number 9 must leave the text
    // as set.
    void statusTexts() {
        QFETCH(long, number);
        QFETCH(long, lParam);
        QFETCH(QString, text);
        TmMorvel w;
        QCOMPARE(sendMessage(&w, Msg::StatusText, number, lParam), 1L);
        QCOMPARE(w.statusText(), text);
        // A number above 8 leaves the text as it is.
        sendMessage(&w, Msg::StatusText, 9, 0);
        QCOMPARE(w.statusText(), text);
    }

    // A status message sent from another thread must be handled by the window on the UI thread and
    // still return its result to the sender.
    void messageFromWorkerThreadRunsOnUiThread() {
        TmMorvel w;
        long result = 0;
        // `result` and `w` are captured by reference; they stay alive because the worker is waited
        // for and deleted before the case ends.
        QThread* worker = QThread::create([&] { result = sendMessage(&w, Msg::StatusText, 1, 0); });
        worker->start();
        // QTRY_VERIFY processes events while polling, which gives the UI thread the chance to
        // handle a message posted from the worker before the worker can finish.
        QTRY_VERIFY(worker->isFinished());
        delete worker;
        QCOMPARE(result, 1L);
        QCOMPARE(w.statusText(), QStringLiteral("Dane wyświetlone "));
    }

    // Checks the first-start defaults, that closing the window writes all seven keys, and that a
    // new window reads the changed values back.
    void firstStartDefaultsAndWrittenAtShutDown() {
        {
            TmMorvel w;
            const MorvelSettings& s = w.settings();
            QCOMPARE(s.LoadPath, QDir::homePath() + "/");
            QCOMPARE(s.SavePath, QDir::homePath() + "/");
            QCOMPARE(s.Typ1, Type1Mode::Random);
            QCOMPARE(s.Typ1Start, 0);
            QCOMPARE(s.Typ2, Type2Procedure::Vectors);
            QCOMPARE(s.FastSlow, true);
            QCOMPARE(s.PageIndex, 4);
            w.show();
            w.settings().Typ1 = Type1Mode::GlobalNumbering;
            w.settings().Typ1Start = 7;
            w.settings().Typ2 = Type2Procedure::Matrix;
            w.settings().FastSlow = false;
            w.settings().SavePath = env_.work();
            // close returns true only when the window accepted closing; a refusal would leave the
            // settings unwritten.
            QVERIFY(w.close());
        }
        // The same INI file, user scope and organisation name that the window uses; any other name
        // would read an empty store.
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, "Morvel danych");
        for (const char* key : {"LoadPath", "SavePath", "Typ1", "Typ1Start", "Typ2", "FastSlow", "PageIndex"})
            QVERIFY2(stored.contains(key), key);
        QCOMPARE(stored.value("FastSlow").toInt(), 0);
        // GlobalNumbering is stored as the integer 2, and the boolean FastSlow as 0.
        QCOMPARE(stored.value("Typ1").toInt(), 2);
        TmMorvel again;
        QCOMPARE(again.settings().Typ1, Type1Mode::GlobalNumbering);
        QCOMPARE(again.settings().Typ1Start, 7);
        QCOMPARE(again.settings().Typ2, Type2Procedure::Matrix);
        QCOMPARE(again.settings().FastSlow, false);
        QCOMPARE(again.settings().SavePath, env_.work());
        QCOMPARE(again.settings().PageIndex, 4);
    }

    // With only Typ2 stored, that key is read (2 gives Direct) and every absent key falls back to
    // its first-start default.
    void missingValueTakesItsDefault() {
        {
            // The scope flushes and releases the QSettings object before the window reads the same
            // file.
            QSettings stored(QSettings::IniFormat, QSettings::UserScope, "Morvel danych");
            stored.setValue("Typ2", 2);
        }
        TmMorvel w;
        QCOMPARE(w.settings().Typ2, Type2Procedure::Direct);
        QCOMPARE(w.settings().Typ1, Type1Mode::Random);
        QCOMPARE(w.settings().FastSlow, true);
    }

    // Cancelling the open dialog still keeps the filter index the user picked, both in memory and
    // in the file written at close.
    void cancelledOpenStillStoresFilterIndex() {
        TmMorvel w;
        FileRequest seen;
        // The chooser replaces the file dialog: it records the request and answers cancelled, with
        // no file name and filter 2.
        w.setFileChooser([&](const FileRequest& r) {
            seen = r;
            return FileChoice{false, {}, 2};
        });
        w.files()->open();
        QCOMPARE(seen.title, QStringLiteral("Otwórz plik"));
        // The request starts at filter 4, the stored first-start PageIndex, and in the home
        // folder.
        QCOMPARE(seen.filterIndex, 4);
        QCOMPARE(seen.folder, QDir::homePath() + "/");
        QCOMPARE(seen.filters.size(), 6);
        QVERIFY(seen.filters[0].startsWith("Pliki KNN (*.d/*.t)"));
        QVERIFY(seen.filters[3].startsWith("Wszystkie pliki (*.*)"));
        QVERIFY(seen.filters[4].startsWith("Pliki CSV (*.csv)"));
        QVERIFY(seen.filters[5].startsWith("Pliki ARFF (*.arff)"));
        QCOMPARE(w.settings().PageIndex, 2);
        QVERIFY(w.documents().empty());
        w.close();
        QCOMPARE(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvel danych").value("PageIndex").toInt(),
            2);
    }

    // Checks the type-1 options dialog: non-modal and always on top, Escape discards a new mode,
    // and a bad start value is refused while the mode is already saved.
    void options1DialogRules() {
        TmMorvel w;
        w.show();
        w.edits()->showOptions1();
        TMorvel1* d = w.edits()->options1();
        QVERIFY(d && d->isVisible() && !d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("Morvel1"));
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        // Radio button 4 stands for the default Random mode.
        QVERIFY(d->mode(4)->isChecked());  // defaults: random replacement, start 0
        QCOMPARE(d->startEdit()->text(), QStringLiteral("0"));
        // Escape after choosing another mode keeps the old one.
        d->mode(0)->setChecked(true);
        QTest::keyClick(d->startEdit(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(w.settings().Typ1, Type1Mode::Random);
        // A start value that is not a number: "Błąd" box, dialog stays open, the mode is already stored.
        w.edits()->showOptions1();
        d->mode(0)->setChecked(true);
        d->startEdit()->setText("x1");
        BoxWatcher boxes;
        QTest::keyClick(d->startEdit(), Qt::Key_Return);
        QCOMPARE(boxes.texts, QStringList{"To nie jest cyfra!!!"});
        QCOMPARE(boxes.titles, QStringList{"Błąd"});
        QVERIFY(d->isVisible());
        // The mode is saved before the start value is checked, so the refused Return still changed
        // Typ1 to FirstLetter.
        QCOMPARE(w.settings().Typ1, Type1Mode::FirstLetter);
        d->startEdit()->setText("3");
        QTest::keyClick(d->startEdit(), Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(w.settings().Typ1Start, 3);
    }

    // Checks the type-2 options dialog: the Szybko box switches between two procedures and
    // disables W1, and every change is saved at once, so Escape reverts nothing.
    void options2DialogRules() {
        TmMorvel w;
        w.show();
        w.edits()->showOptions2();
        TMorvel2* d = w.edits()->options2();
        QCOMPARE(d->windowTitle(), QStringLiteral("Morvel2"));
        QVERIFY(d->w1()->isChecked() && d->szybko()->isChecked() && d->firstWay()->isChecked());
        // Unchecking Szybko selects Direct, disables W1 and checks W2; checking it again restores
        // Vectors with W1 checked.
        QTest::mouseClick(d->szybko(), Qt::LeftButton);
        QCOMPARE(w.settings().Typ2, Type2Procedure::Direct);
        QVERIFY(!d->w1()->isEnabled());
        QVERIFY(d->w2()->isChecked());
        QTest::mouseClick(d->szybko(), Qt::LeftButton);
        QCOMPARE(w.settings().Typ2, Type2Procedure::Vectors);
        QVERIFY(d->w1()->isEnabled() && d->w1()->isChecked());
        d->secondWay()->click();
        QCOMPARE(w.settings().FastSlow, false);
        d->w2()->click();
        QCOMPARE(w.settings().Typ2, Type2Procedure::Matrix);
        QTest::keyClick(d->w2(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(w.settings().Typ2, Type2Procedure::Matrix);  // nothing is undone
        // Shown again with procedure 2: W2 checked, Szybko cleared, W1 disabled.
        w.settings().Typ2 = Type2Procedure::Direct;
        w.edits()->showOptions2();
        QVERIFY(d->w2()->isChecked() && !d->szybko()->isChecked() && !d->w1()->isEnabled());
        QVERIFY(d->secondWay()->isChecked());
    }
};

// QTEST_MAIN supplies main() with a QApplication; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
