// What a new user meets first, driven through the menus, keys and clicks: each of these once cost data or
// a moment of doubt.
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

#include "EditingTestSupport.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/mWklejanieUnit.h"
#include "ui/pDokumentOpcje.h"

class NewUserTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // Opens a file and makes its document the active one, its grid focused, as after a click on it.
    static TDokument* openActive(TmMorvel& w, const QString& path) {
        TDokument* d = openThroughCommand(w, path);
        if (!waitShown(d)) return nullptr;
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) return nullptr;
        w.area()->setActiveSubWindow(d);
        d->grid()->setFocus();
        return d;
    }

    static void clickCell(TDokument* d, int row, int col) {
        QTableView* grid = d->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, col)).center());
    }

  private slots:
    void init() { env_.clearSettings(); }

    // Each top-level menu opens with its own Alt key; Alt+M opens the help menu.
    void everyMenuHasItsOwnAccessKey() {
        TmMorvel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList keys;
        for (QAction* menu : w.menuBar()->actions()) {
            const QKeySequence key = QKeySequence::mnemonic(menu->text());
            QVERIFY2(!key.isEmpty(), qPrintable(menu->text()));
            QVERIFY2(!keys.contains(key.toString()), qPrintable(menu->text()));
            keys << key.toString();
        }
        auto* help = w.findChild<QMenu*>("Help1");
        QVERIFY(help);
        QCOMPARE(help->title().remove(QLatin1Char('&')), QStringLiteral("Pomoc"));
        QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->actions().first()->text(), QStringLiteral("&Pomoc"));
        QTest::keyClick(help, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(w.findChild<QMenu*>("File1")->isVisible());
        QVERIFY(!help->isVisible());
    }

    // Paste proposes the current row, and the current column once the user switches to columns.
    void pasteStartsAtTheCurrentCell() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("weather_nominal.t"));
        QVERIFY(d);
        const int rows = d->model()->rowCount();
        clickCell(d, 2, 1);  // row 3, column 2
        QGuiApplication::clipboard()->setText("a\tb\tc\td\te\t\r\n");
        QString proposed;
        whenModal<TWklejForm>([&](TWklejForm* form) {
            proposed = form->positionEdit()->text();
            clickOption(form->columnsButton());
            proposed += form->positionEdit()->text();
            clickOption(form->rowsButton());
            proposed += form->positionEdit()->text();
            QTest::keyClick(form->positionEdit(), Qt::Key_Return);
        });
        const GridSnapshot* before = d->model()->snapshot();
        QTest::keyClick(d->grid(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(waitShown(d, before));
        QCOMPARE(proposed, QStringLiteral("323"));
        QCOMPARE(d->model()->rowCount(), rows + 1);
        QCOMPARE(rowTexts(d, 2), (QStringList{"a", "b", "c", "d", "e"}));
    }

    // A class column number past the columns is said, and the dialog stays open for a better one.
    void classColumnPastTheColumnsIsSaid() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("weather_nominal.d"));
        QVERIFY(d);
        QCOMPARE(d->dataset()->getOption().cols, 5);
        BoxWatcher boxes;
        bool stayedOpen = false;
        whenModalOpens<TKlasa>([&](TKlasa* dialog) {
            dialog->columnEdit()->setText(QStringLiteral("9"));
            dialog->markEdit()->setText(QStringLiteral("#"));
            QTest::keyClick(dialog->columnEdit(), Qt::Key_Return);
            QTRY_COMPARE(boxes.texts.size(), 1);
            stayedOpen = dialog->isVisible();
            dialog->columnEdit()->setText(QStringLiteral("2"));
            QTest::keyClick(dialog->columnEdit(), Qt::Key_Return);
        });
        QTest::keyClick(d->grid(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(boxes.titles, QStringList{"Uwaga"});
        QCOMPARE(boxes.texts, QStringList{"Kolumna klasy musi mieć numer od 1 do 5!"});
        QVERIFY(stayedOpen);
        QCOMPARE(d->dataset()->getOption().classCol, 1);
        QCOMPARE(d->dataset()->getOption().missingMark.view(), std::string_view("#"));
    }

    // The logging tick set in the document options survives the close box; the priority stays as it was.
    void documentOptionsCloseBoxKeepsTheLoggingTick() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.t"));
        QVERIFY(d);
        d->setPriority(TaskPriority::High);
        QTest::keyClick(d->grid(), Qt::Key_H, Qt::ControlModifier);
        pDokumentOpcje* options = nullptr;
        QTRY_VERIFY((options = d->findChild<pDokumentOpcje*>()) && options->isVisible());
        QVERIFY(!options->logging()->isChecked());
        clickOption(options->logging());
        QVERIFY(options->logging()->isChecked());
        options->close();  // the close box
        QTRY_VERIFY(!d->findChild<pDokumentOpcje*>());
        QCOMPARE(int(d->dataset()->logToFiles), 1);
        QCOMPARE(d->priority(), TaskPriority::High);
        QVERIFY(!d->dialogOpen());
        // Opened again it shows the tick; Esc after clearing it keeps that too.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        d->grid()->setFocus();
        QTest::keyClick(d->grid(), Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY((options = d->findChild<pDokumentOpcje*>()) && options->isVisible());
        QVERIFY(options->logging()->isChecked());
        clickOption(options->logging());
        QTest::keyClick(options, Qt::Key_Escape);
        QTRY_VERIFY(!d->findChild<pDokumentOpcje*>());
        QCOMPARE(int(d->dataset()->logToFiles), 0);
        QCOMPARE(d->priority(), TaskPriority::High);
    }
};

QTEST_MAIN(NewUserTest)
#include "test_new_user.moc"
