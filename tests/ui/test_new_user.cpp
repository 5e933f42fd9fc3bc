// What a new user meets first, driven through the menus, keys and clicks: each of these once cost data or
// a moment of doubt.
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>

#include "EditingTestSupport.h"
#include "dataset/ChangeStep.h"
#include "ui/DeleteCopyDialog.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/mSchowek.h"
#include "ui/mWklejanieUnit.h"
#include "ui/pDokumentOpcje.h"

class NewUserTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    static void clickCell(TDokument* d, int row, int col, Qt::KeyboardModifiers keys = {}) {
        QTableView* grid = d->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys,
                          grid->visualRect(grid->model()->index(row, col)).center());
    }

    // A click on the number of a row or a column (0-based) in the grid's header.
    static void clickHeader(QHeaderView* header, int section, Qt::KeyboardModifiers keys = {}) {
        const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint at = header->orientation() == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                                  : QPoint(header->width() / 2, middle);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, keys, at);
    }

    // The checked items of the document menu's "Format Pliku".
    static QStringList checkedFormats(TDokument* d) {
        QStringList out;
        for (QAction* item : d->popupAction("Format11")->menu()->actions())
            if (item->isChecked()) out << item->text();
        return out;
    }

    // A KNN file of 8 rows and 6 columns; the class is the last column.
    TDokument* openEightRows(TmMorvel& w) {
        QByteArray text = "//KNN klasa='-1' row='8' col='6'  Continous={1 0 0 1 1 0}\r\n//\r\n//\r\n";
        for (int r = 1; r <= 8; ++r)
            text += QStringLiteral("*%1 a%1 b%1 %2 %3 k%4$\r\n")
                        .arg(r)
                        .arg(r * 10)
                        .arg(r * 100)
                        .arg(r % 2)
                        .toLatin1();
        writeFile(env_.work("eight.d"), text + "%*\r\n");
        return openActive(w, env_.work("eight.d"));
    }

    // Back in the document's grid, as after a click on its window.
    static bool backToGrid(TmMorvel& w, TDokument* d) {
        QApplication::setActiveWindow(&w);  // a dialog that stays on top keeps the focus otherwise
        if (!QTest::qWaitForWindowActive(&w) || !activate(w, d)) return false;
        d->grid()->setFocus();
        return true;
    }

    // Opens the Cut or Copy dialog with its key in the grid and waits for it.
    static DeleteCopyDialog* keyDialog(TmMorvel& w, TDokument* d, Qt::Key key) {
        if (!backToGrid(w, d)) return nullptr;
        QTest::keyClick(d->grid(), key, Qt::ControlModifier);
        DeleteCopyDialog* dialog = nullptr;
        const bool open = QTest::qWaitFor(
            [&] { return (dialog = w.findChild<DeleteCopyDialog*>()) && dialog->isVisible(); });
        return open ? dialog : nullptr;
    }

  private slots:
    void init() { env_.clearSettings(); }

    // A cut puts what it deletes on the clipboard, as a copy would; one undo brings it back, and a paste
    // puts it in again.
    void cutKeepsWhatItCut() {
        TmMorvel w;
        w.show();
        TDokument* d = openEightRows(w);
        QVERIFY(d);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const QStringList second = rowTexts(d, 1);
        QPointer<DeleteCopyDialog> dialog = keyDialog(w, d, Qt::Key_X);
        QVERIFY(dialog);
        clickOption(dialog->columnsButton());
        dialog->fromEdit()->setText(QStringLiteral("2"));
        dialog->toEdit()->setText(QStringLiteral("3"));
        const GridSnapshot* shown = d->model()->snapshot();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QVERIFY(waitShown(d, shown));
        QTRY_VERIFY(!dialog);
        QCOMPARE(d->model()->columnCount(), 4);
        QString cut;
        for (int r = 1; r <= 8; ++r) cut += QStringLiteral("a%1\tb%1\t\r\n").arg(r);
        QCOMPARE(QGuiApplication::clipboard()->text(), cut);
        QVERIFY(w.edits()->clipboardWindow());
        QCOMPARE(w.edits()->clipboardWindow()->takeText(), cut.toStdString());
        // One step takes the cut back.
        QCOMPARE(d->history().nextUndo()->name(), std::string("Wytnij"));
        QVERIFY(activate(w, d));
        shown = d->model()->snapshot();
        w.action("Undo1")->trigger();
        QVERIFY(waitShown(d, shown));
        QCOMPARE(rowTexts(d, 1), second);
        QCOMPARE(d->history().nextUndo(), nullptr);
        // Cut again and paste the columns back where they were.
        dialog = keyDialog(w, d, Qt::Key_X);
        QVERIFY(dialog);
        dialog->fromEdit()->setText(QStringLiteral("2"));
        dialog->toEdit()->setText(QStringLiteral("3"));
        shown = d->model()->snapshot();
        QTest::keyClick(dialog->toEdit(), Qt::Key_Return);
        QVERIFY(waitShown(d, shown));
        QVERIFY(activate(w, d));
        whenModal<TWklejForm>([](TWklejForm* form) {
            clickOption(form->columnsButton());
            form->positionEdit()->setText(QStringLiteral("2"));
            QTest::keyClick(form->positionEdit(), Qt::Key_Return);
        });
        shown = d->model()->snapshot();
        w.action("Paste1")->trigger();
        QVERIFY(waitShown(d, shown));
        QCOMPARE(rowTexts(d, 1), second);
    }

    // The dialog proposes the rows or the columns of the selected block; copying says "Kopiowanie".
    void deleteCopyDialogStartsFromTheSelection() {
        TmMorvel w;
        w.show();
        TDokument* d = openEightRows(w);
        QVERIFY(d);
        QHeaderView* rows = d->grid()->verticalHeader();
        QHeaderView* columns = d->grid()->horizontalHeader();
        struct Case {
            const char* what;
            std::function<void()> select;
            bool columns;
            const char* from;
            const char* to;
        } cases[] = {
            {"rows 3 and 4 by their numbers",
             [&] { clickHeader(rows, 2), clickHeader(rows, 3, Qt::ShiftModifier); }, false, "3", "4"},
            {"column 4 by its number", [&] { clickHeader(columns, 3); }, true, "4", "4"},
            {"a wide block", [&] { clickCell(d, 1, 0), clickCell(d, 2, 4, Qt::ShiftModifier); }, false, "2",
             "3"},
            {"a tall block", [&] { clickCell(d, 4, 2), clickCell(d, 0, 1, Qt::ShiftModifier); }, true, "2",
             "3"},
        };
        for (const Case& c : cases) {
            QVERIFY(activate(w, d));
            c.select();
            QPointer<DeleteCopyDialog> dialog = keyDialog(w, d, Qt::Key_C);
            QVERIFY2(dialog, c.what);
            QCOMPARE(w.statusText(), QStringLiteral("Kopiowanie wierszy i kolumn"));
            QVERIFY2(dialog->columnsButton()->isChecked() == c.columns, c.what);
            QVERIFY2(dialog->rowsButton()->isChecked() == !c.columns, c.what);
            QCOMPARE(dialog->rangeLabel()->text(), c.columns ? QStringLiteral("Numery kopiowanych kolumn")
                                                             : QStringLiteral("Numery kopiowanych wierszy"));
            QCOMPARE(dialog->fromEdit()->text() + "-" + dialog->toEdit()->text(),
                     QString::fromLatin1(c.from) + "-" + QString::fromLatin1(c.to));
            QTest::keyClick(dialog->fromEdit(), Qt::Key_Escape);
            QTRY_VERIFY(!dialog);
            QTRY_VERIFY(!d->isBusy());
        }
        // The rows proposed are the ones copied; a cut keeps its own status text.
        QVERIFY(activate(w, d));
        clickHeader(rows, 5);
        QPointer<DeleteCopyDialog> dialog = keyDialog(w, d, Qt::Key_C);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6\ta6\tb6\t60\t600\tk0\t\r\n"));
        QTRY_VERIFY(!d->isBusy());
        QVERIFY(activate(w, d));
        dialog = keyDialog(w, d, Qt::Key_X);
        QVERIFY(dialog);
        QCOMPARE(w.statusText(), QStringLiteral("Usuwanie wierszy i kolumn"));
        QTest::keyClick(dialog->fromEdit(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
    }

    // "Format Pliku" marks the layout the next save writes, and the status bar names it when the document
    // becomes active; a preset refused while the document is busy leaves the mark where it was.
    void theLayoutOfTheNextSaveIsShown() {
        TmMorvel w;
        w.show();
        TDokument* iris = openActive(w, sample("iris.d"));
        QVERIFY(iris);
        QCOMPARE(checkedFormats(iris),
                 QStringList());  // read files keep their marks in a format of their own
        QTest::keyClick(iris->grid(), Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(checkedFormats(iris), QStringList{"Format KNN"});
        TDokument* weather = openActive(w, sample("weather_nominal.data"));
        QVERIFY(weather);
        QCOMPARE(checkedFormats(weather), QStringList());
        QVERIFY(activate(w, iris));
        QCOMPARE(w.statusText(), QStringLiteral("Plik iris.d zostanie zapisany w formacie KNN"));
        QVERIFY(activate(w, weather));
        QCOMPARE(w.statusText(),
                 QStringLiteral("Plik weather_nominal.data zostanie zapisany w formacie własnym"));
        QVERIFY(activate(w, iris));
        // While the copy dialog keeps the document busy, Ctrl+F3 in its grid changes neither format nor mark,
        // and says why.
        QPointer<DeleteCopyDialog> dialog = keyDialog(w, iris, Qt::Key_C);
        QVERIFY(dialog && iris->isBusy());
        QVERIFY(backToGrid(w, iris));
        QSignalSpy picked(presetAction(iris, FormatType::C45), &QAction::triggered);
        BoxWatcher boxes;
        QTest::keyClick(iris->grid(), Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(picked.count(), 1);
        QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
        QVERIFY(boxes.texts[0].startsWith(QStringLiteral("Ten dokument jest teraz zajęty")));
        QCOMPARE(checkedFormats(iris), QStringList{"Format KNN"});
        QCOMPARE(iris->dataset()->getOption().formatType, FormatType::Knn);
        dialog->close();
        QTRY_VERIFY(!iris->isBusy());
    }

    // A transformation that converts no column records no step and says so; with a pair, the document it
    // did change keeps a step of its own.
    void aTransformationThatConvertsNothingSaysSo() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        QVERIFY(activate(w, train));
        QSignalSpy status(w.statusBar(), &QStatusBar::messageChanged);
        QTest::keyClick(train->grid(), Qt::Key_F5);
        QTRY_VERIFY(status.count() > 0 && !train->isBusy() && !test->isBusy());
        QTRY_COMPARE(
            w.statusText(),
            QStringLiteral(
                "Transformacja typ2 nie zmieniła żadnej kolumny w plikach pary; nie ma czego cofać"));
        for (TDokument* d : {train, test}) {
            QTRY_COMPARE(d->progress()->value(), 0);  // emptied as after a show
            QVERIFY(!d->isModified());
            QCOMPARE(d->history().nextUndo(), nullptr);
            QVERIFY(!d->windowTitle().endsWith('*'));
        }
        // A test document without cells (every column cut) stays as it is while its training file changes.
        QPointer<DeleteCopyDialog> dialog = keyDialog(w, test, Qt::Key_X);
        QVERIFY(dialog);
        dialog->fromEdit()->setText(QStringLiteral("1"));
        dialog->toEdit()->setText(QStringLiteral("5"));
        const GridSnapshot* shown = test->model()->snapshot();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        QVERIFY(waitShown(test, shown));
        QVERIFY(!test->dataset()->getTable()->hasData());
        QVERIFY(backToGrid(w, train));
        status.clear();
        shown = train->model()->snapshot();
        QTest::keyClick(train->grid(), Qt::Key_F4);
        QVERIFY(waitShown(train, shown));
        QTRY_VERIFY(!test->isBusy());
        QStringList texts;
        QTRY_VERIFY([&] {
            texts.clear();
            for (const auto& args : status) texts << args.at(0).toString();
            return texts.contains(
                "Transformacja typ1 nie zmieniła żadnej kolumny pliku testowego; nie ma czego cofać");
        }());
        QCOMPARE(train->history().nextUndo()->name(), std::string("Transformacja typ1"));
        QCOMPARE(test->history().nextUndo()->name(), std::string("Wytnij"));
        // The training file's step is its own: it is taken back alone.
        const QString firstClass = cell(train, 0, 4);
        shown = train->model()->snapshot();
        w.action("Undo1")->trigger();
        QVERIFY(waitShown(train, shown));
        QCOMPARE(cell(train, 0, 4), QStringLiteral("Iris-setosa"));
        QVERIFY(firstClass != QStringLiteral("Iris-setosa"));
        QCOMPARE(w.historyNote(), QString());
    }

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
