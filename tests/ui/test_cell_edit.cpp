// The cell edit: opened by a double click or Enter on the grid, stored by Enter, Esc or OK into the table,
// the grid and the saved file; refused while the document is busy, for letters Windows-1250 cannot hold and
// for a cell no longer in the table;
// closed after six inactive ticks without storing.
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include "UiTestSupport.h"
#include "tasks/TextCodec.h"
#include "ui/pEdycja.h"

class CellEditTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    static pEdycja* openEdit(TDokument* d) {
        pEdycja* edit = nullptr;
        return QTest::qWaitFor([&] { return (edit = d->findChild<pEdycja*>()) && edit->isVisible(); }, 2000)
                   ? edit
                   : nullptr;
    }

    static QString tableText(TDokument* d, int row, int col) {
        return fromCp1250(d->dataset()->getTable()->cellText(row, col));
    }

    static void doubleClickCell(TDokument* d, int row, int col) {
        // A double click is a click followed by the second press.
        const QRect cellRect = d->grid()->visualRect(d->model()->index(row, col));
        QTest::mouseClick(d->grid()->viewport(), Qt::LeftButton, {}, cellRect.center());
        QTest::mouseDClick(d->grid()->viewport(), Qt::LeftButton, {}, cellRect.center());
    }

    static QString caption(pEdycja* edit) { return edit->findChild<QGroupBox*>()->title(); }

  private slots:
    void init() { env_.clearSettings(); }

    void doubleClickEditsTheCellAndSaveWritesIt() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(d));
        doubleClickCell(d, 2, 1);
        pEdycja* edit = openEdit(d);
        QVERIFY(edit);
        QCOMPARE(edit->windowTitle(), QStringLiteral("Edycja ") + sample("iris.d"));
        QCOMPARE(caption(edit), QStringLiteral("Edycja komórki 3*2"));
        QCOMPARE(edit->edit()->text(), QStringLiteral("3.2"));
        QVERIFY(unnamedControls(edit).isEmpty());
        QCOMPARE(d->grid()->selection().downCol(), 2);
        QCOMPARE(d->grid()->selection().downRow(), 3);
        edit->edit()->setText(QStringLiteral("łąka 9,5"));
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QTRY_VERIFY(!d->findChild<pEdycja*>());
        QCOMPARE(tableText(d, 2, 1), QStringLiteral("łąka 9,5"));
        QCOMPARE(cell(d, 2, 1), QStringLiteral("łąka 9,5"));  // at once, without a new show
        QCOMPARE(QString::fromStdString(d->history().nextUndo()->name()), QStringLiteral("Edycja komórki"));
        QCOMPARE(d->windowTitle(), QStringLiteral("iris.d*"));
        w.settings().SavePath = env_.path("");
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.area()->setActiveSubWindow(d);
        // The blank is the KNN separator: the save asks first, and goes ahead when told to.
        BoxAnswer answer(QStringLiteral("Zapisz mimo to"));
        w.files()->save();
        QTRY_VERIFY(d->windowTitle() == QStringLiteral("iris.d"));
        QVERIFY2(answer.text.startsWith(
                     QStringLiteral("Komórka w wierszu 3, kolumnie 2 (\"łąka 9,5\") nie odczyta się "
                                    "tak samo: zawiera separator \" \"")),
                 qPrintable(answer.text));
        QFile saved(env_.path("iris.d"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("*4.7 \xb3\xb9ka 9,5 1.3 0.2 Iris-setosa$"));
    }

    // Enter, Esc and OK all store; an empty text stores "Brak danej".
    void everyWayOfAcceptingStores() {
        struct Case {
            const char* how;
            QString typed;
            QString stored;
        } cases[] = {{"enter", "a", "a"}, {"esc", "b", "b"}, {"ok", "c", "c"}, {"enter", "", "Brak danej"}};
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        for (const Case& c : cases) {
            const ChangeStep* newest = d->history().nextUndo();
            doubleClickCell(d, 0, 0);
            pEdycja* edit = openEdit(d);
            QVERIFY(edit);
            edit->edit()->setText(c.typed);
            if (QByteArray(c.how) == "enter")
                QTest::keyClick(edit->edit(), Qt::Key_Enter);
            else if (QByteArray(c.how) == "esc")
                QTest::keyClick(edit->edit(), Qt::Key_Escape);
            else
                QTest::mouseClick(edit->findChild<QPushButton*>(), Qt::LeftButton);
            QTRY_VERIFY(!d->findChild<pEdycja*>());
            QCOMPARE(tableText(d, 0, 0), c.stored);
            QCOMPARE(cell(d, 0, 0), c.stored);
            QVERIFY(d->history().nextUndo() != newest);  // one step for each edit
        }
    }

    // Leaving the text as it stood is no change: no step, no "*", nothing to save.
    void unchangedTextIsNoChange() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        for (const char* how : {"enter", "esc"}) {
            doubleClickCell(d, 1, 2);
            pEdycja* edit = openEdit(d);
            QVERIFY(edit);
            QTest::keyClick(edit->edit(), QByteArray(how) == "enter" ? Qt::Key_Return : Qt::Key_Escape);
            QTRY_VERIFY(!d->findChild<pEdycja*>());
            QCOMPARE(d->history().nextUndo(), nullptr);
            QVERIFY(!d->isModified());
            QCOMPARE(d->windowTitle(), QStringLiteral("iris.t"));
        }
        // The same text typed anew is no change either.
        doubleClickCell(d, 1, 2);
        pEdycja* edit = openEdit(d);
        QVERIFY(edit);
        const QString text = edit->edit()->text();
        edit->edit()->clear();
        QTest::keyClicks(edit->edit(), text);
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QTRY_VERIFY(!d->findChild<pEdycja*>());
        QVERIFY(!d->isModified());
    }

    // Enter on the grid edits the current cell; a double click on a row's or a column's number edits the
    // first cell of that row or column.
    void enterAndHeaderDoubleClicks() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        const struct {
            std::function<void()> act;
            const char* caption;
        } cases[] = {
            {[d] {
                 d->grid()->setCurrentIndex(d->model()->index(4, 3));
                 QTest::keyClick(d->grid(), Qt::Key_Return);
             },
             "Edycja komórki 5*4"},
            {[d] {
                 QHeaderView* rows = d->grid()->verticalHeader();
                 QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {},
                                    QPoint(rows->width() / 2, rows->sectionViewportPosition(6) + 3));
             },
             "Edycja komórki 7*1"},
            {[d] {
                 QHeaderView* cols = d->grid()->horizontalHeader();
                 QTest::mouseDClick(cols->viewport(), Qt::LeftButton, {},
                                    QPoint(cols->sectionViewportPosition(2) + 5, cols->height() / 2));
             },
             "Edycja komórki 1*3"},
        };
        for (const auto& c : cases) {
            c.act();
            pEdycja* edit = openEdit(d);
            QVERIFY(edit);
            QCOMPARE(caption(edit), QString::fromUtf8(c.caption));
            edit->close();  // the close box stores nothing
            QTRY_VERIFY(!d->findChild<pEdycja*>());
        }
        QVERIFY(d->history().empty());
        // Nothing opens while the document is busy.
        d->handleMessage(Msg::Busy, 0, 0);
        doubleClickCell(d, 0, 0);
        QTest::qWait(100);
        QVERIFY(!d->findChild<pEdycja*>());
        d->handleMessage(Msg::Busy, 1, 0);
    }

    // While a task works on the document, or for characters Windows-1250 cannot hold, an accept is refused
    // with a message and the edit stays open; a
    // cell that is no longer in the table is refused with the table's message and nothing is written.
    void refusedWhileBusyAndOutsideTheTable() {
        TmMorvel w;
        w.show();
        BoxWatcher boxes;
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        doubleClickCell(d, 49, 1);
        pEdycja* edit = openEdit(d);
        QVERIFY(edit);
        edit->edit()->setText(QStringLiteral("7"));
        d->handleMessage(Msg::Busy, 0, 0);
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->edit()->text(), QStringLiteral("7"));
        QVERIFY(tableText(d, 49, 1) != QStringLiteral("7"));
        d->handleMessage(Msg::Busy, 1, 0);
        // Letters the file's code page cannot hold are refused too (they were stored as "?").
        edit->edit()->setText(QStringLiteral("жук"));
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QTRY_COMPARE(boxes.titles, (QStringList{"Uwaga", "Uwaga"}));
        QVERIFY(boxes.texts.last().contains(QStringLiteral("жук")));
        QVERIFY(edit->isVisible());
        QVERIFY(d->history().empty());
        edit->edit()->setText(QStringLiteral("7"));
        // The last rows go while the edit is open (the grid is not shown again).
        d->dataset()->deleteRange(40, 50, Axis::Rows);
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QTRY_COMPARE(boxes.titles, (QStringList{"Uwaga", "Uwaga", "Błąd"}));
        QCOMPARE(boxes.texts.last(), QStringLiteral("W mDane współrzędna x wyszła poza zakres"));
        QTRY_VERIFY(!d->findChild<pEdycja*>());
        QCOMPARE(d->dataset()->getTable()->rows(), 39);
        QVERIFY(d->history().empty());
        // A double click on a row the grid still shows but the table no longer holds.
        doubleClickCell(d, 45, 0);
        QTRY_COMPARE(boxes.titles.size(), 4);
        QCOMPARE(boxes.titles.last(), QStringLiteral("Błąd"));
        QTest::qWait(50);
        QVERIFY(!d->findChild<pEdycja*>());
    }

    // Inactive, the window shows the cell's current text at each tick (what was typed is lost) and closes
    // at the sixth tick without storing. Ticks while it is active do nothing.
    void sixInactiveTicksClose() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        doubleClickCell(d, 0, 0);
        pEdycja* edit = openEdit(d);
        QVERIFY(edit);
        QCOMPARE(edit->timer()->interval(), 10000);
        QPointer<pEdycja> guard(edit);
        edit->edit()->setText(QStringLiteral("typed"));
        edit->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(edit));
        edit->timer()->setInterval(20);
        QTest::qWait(200);
        QVERIFY(guard);
        QCOMPARE(edit->edit()->text(), QStringLiteral("typed"));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        d->dataset()->getTable()->setCell(0, 0, "elsewhere");
        QTRY_VERIFY(!guard);
        QCOMPARE(tableText(d, 0, 0), QStringLiteral("elsewhere"));
        QVERIFY(d->history().empty());
    }

    void closingTheDocumentClosesItsEdit() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        doubleClickCell(d, 0, 0);
        QPointer<pEdycja> edit = openEdit(d);
        QVERIFY(edit);
        d->close();
        QTRY_VERIFY(!edit);
        QVERIFY(w.documents().empty());
    }
};

QTEST_MAIN(CellEditTest)
#include "test_cell_edit.moc"
