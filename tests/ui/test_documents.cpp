// Document windows: opening through the Open command, the grid, pairs, the busy rules, closing and moving
// columns and rows.
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>

#include "UiTestSupport.h"
#include "ui/DocumentCommands.h"
#include "ui/GridWidths.h"

// Each slot builds its own TmMorvel on the stack, so its windows and documents go away when the
// slot returns, and nothing carries over except the settings that init clears.
class DocumentsTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

  private slots:
    // QtTest runs this before every test slot. Settings written by one slot, such as the Typ1
    // value stored by closeAll, would otherwise change what the next slot sees, for example the
    // LoadPath checked after opening.
    void init() { env_.clearSettings(); }

    void openShowsTheTable() {
        TmMorvel w;
        w.show();
        // The two checks that follow run before waitShown on purpose. After the wait the read task
        // has finished, and the document would no longer be busy.
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(d);
        QVERIFY(d->isBusy());  // marked busy before its read task runs
        // Save stays disabled while the document is busy. Later checks show it becoming enabled
        // once the data are shown.
        QVERIFY(!w.action("Save1")->isEnabled());
        QVERIFY(waitShown(d));
        QCOMPARE(d->windowTitle(), QStringLiteral("iris.d"));
        QCOMPARE(d->model()->rowCount(), 100);
        QCOMPARE(d->model()->columnCount(), 5);
        QCOMPARE(rowTexts(d, 0), (QStringList{"5.1", "3.5", "1.4", "0.2", "Iris-setosa"}));
        // Both headers number from one: column section 0 shows 1 and row section 99 shows 100.
        QCOMPARE(d->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toInt(), 1);
        QCOMPARE(d->model()->headerData(99, Qt::Vertical, Qt::DisplayRole).toInt(), 100);
        // The status text is set after the table is shown, so QTRY is needed. The trailing space
        // is part of the expected text.
        QTRY_COMPARE(w.statusText(), QStringLiteral("Dane wyświetlone "));
        QTRY_VERIFY(w.action("Save1")->isEnabled() && w.action("Trans1")->isEnabled());
        // LoadPath becomes the folder of the opened file, ending in a slash.
        QCOMPARE(w.settings().LoadPath, QStringLiteral(MORVEL_DATA_DIR "/"));
        // Widths from the texts (test_grid_widths has the rules): the class column holds its labels.
        QVERIFY(d->grid()->horizontalHeader()->sectionSize(4) >=
                d->grid()->widths()->cellWidth(QStringLiteral("Iris-versicolor")));
        // The progress bar is full when the data are shown and empty a second later.
        QTRY_COMPARE_WITH_TIMEOUT(d->progress()->value(), 0, 3000);
        // Disarming happens together with the reset to zero, so the next progress message arms the
        // bar afresh.
        QVERIFY(!d->progress()->armed());
    }

    void progressMessagesArmStepAndReset() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        // This waits for the bar left by the open itself to reset. Otherwise the first message
        // below would reach a bar that is still armed.
        QTRY_VERIFY(!d->progress()->armed());
        QProgressBar* bar = d->progress();
        // The first message arms the bar with the number of rows; steps advance it; done fills it.
        QCOMPARE(sendMessage(d, Msg::Progress, 0, 0), 1L);
        QVERIFY(d->progress()->armed());
        QCOMPARE(bar->maximum(), 50);
        QCOMPARE(bar->value(), 0);
        sendMessage(d, Msg::Progress, 0, 0);
        sendMessage(d, Msg::Progress, 0, 0);
        QCOMPARE(bar->value(), 2);
        // A message whose first argument is 1 means done, and it jumps the bar to its maximum, 50,
        // however many steps came before.
        sendMessage(d, Msg::Progress, 1, 0);
        QCOMPARE(bar->value(), 50);
        QTest::qWait(500);
        QCOMPARE(bar->value(), 50);  // still full before the second has passed
        // After 500 ms the bar is still full. It must empty within the next two seconds, and then
        // the bar is no longer armed.
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 0, 2000);
        QVERIFY(!d->progress()->armed());
    }

    void windows1250CellsDecodedAndKeptOnSave() {
        const QByteArray bytes = "*\xb3\xf3\xbf\xb9 1$\r\n*\x9c\x9f 2$\r\n%*\r\n";  // łóżą 1 / śź 2
        writeFile(env_.work("polish.d"), bytes);
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, env_.work("polish.d"));
        QVERIFY(waitShown(d));
        QCOMPARE(cell(d, 0, 0), QStringLiteral("łóżą"));
        QCOMPARE(cell(d, 1, 0), QStringLiteral("śź"));
        // SavePath points at the environment's root folder, so the save writes a new file beside
        // the working copy instead of over it.
        w.settings().SavePath = env_.path("");
        w.files()->save();
        // Saving runs as a task. The test waits both for the file and for the document to be idle
        // before reading the file, so it never reads a half-written file.
        QTRY_VERIFY(QFile::exists(env_.path("polish.d")));
        QTRY_VERIFY(!d->isBusy());
        QFile saved(env_.path("polish.d"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray content = saved.readAll();
        // The saved file is searched for the same byte sequences that were written in. This shows
        // the save writes the cells back in the encoding they were read in.
        QVERIFY(content.contains("\xb3\xf3\xbf\xb9"));
        QVERIFY(content.contains("\x9c\x9f"));
    }

    // A table without cells (a file that cannot be read leaves no document at all).
    void emptyTableShowsTenByTenMissingMarks() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.data"));
        QVERIFY(waitShown(d));
        // The open sample is only a way to get a document. Its table is then swapped for an empty
        // one and redrawn through DocumentCommands.
        d->dataset()->setTable(std::make_unique<mDane>());
        // The current snapshot is taken before the refresh. Passed to waitShown, it makes the wait
        // last until a newer snapshot exists, instead of returning at once on the old one.
        const GridSnapshot* before = d->model()->snapshot();
        d->findChild<DocumentCommands*>()->refresh();
        QVERIFY(waitShown(d, before));
        QCOMPARE(d->model()->rowCount(), 10);
        QCOMPARE(d->model()->columnCount(), 10);
        QCOMPARE(cell(d, 9, 9), QStringLiteral("?"));
        // An empty table is drawn as a 10 by 10 grid of "?" marks, and its columns get the
        // narrowest width.
        QCOMPARE(d->grid()->horizontalHeader()->sectionSize(3), d->grid()->widths()->narrowest());
    }

    void pairingByBaseName() {
        TmMorvel w;
        w.show();
        TDokument* train = openThroughCommand(w, sample("iris.d"));
        TDokument* test = openThroughCommand(w, sample("iris.t"));
        // All three files share the base name iris. The .d and .t files pair first, so iris.data
        // finds no free partner.
        TDokument* other = openThroughCommand(w, sample("iris.data"));
        QVERIFY(waitShown(train) && waitShown(test) && waitShown(other));
        QVERIFY(train->isPaired() && test->isPaired());
        QVERIFY(!train->isTest() && test->isTest());
        QCOMPARE(test->pairNumber(), train->pairNumber());
        QVERIFY(!other->isPaired());  // both others are already paired
        QCOMPARE(w.area()->partnerOf(train), test);
        QCOMPARE(w.area()->partnerOf(test), train);
        // Searching for a partner by the unpaired document's number gives -1.
        QCOMPARE(w.area()->findPartner(other->pairNumber(), false), -1);
    }

    void baseNameIsTheTextBeforeTheFirstPoint() {
        writeFile(env_.work("a.b.t"), "*1 x$\r\n%*\r\n");
        writeFile(env_.work("a.c.d"), "*2 y$\r\n%*\r\n");
        TmMorvel w;
        w.show();
        TDokument* first = openThroughCommand(w, env_.work("a.b.t"));
        // a.b.t and a.c.d differ after the first point, yet they pair. Here the a.b.t file, opened
        // first, is asserted not to be the test side.
        TDokument* second = openThroughCommand(w, env_.work("a.c.d"));
        QVERIFY(waitShown(first) && waitShown(second));
        QVERIFY(first->isPaired() && second->isPaired());
        QVERIFY(!first->isTest());
    }

    void escClosesAnIdleDocumentOnly() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        // QPointer becomes null when the document is deleted. This lets the test see the close
        // without touching a dangling pointer.
        QPointer<TDokument> guard(d);
        // A Busy message with 0 marks the document busy, and one with 1 releases it.
        d->handleMessage(Msg::Busy, 0, 0);
        QTest::keyClick(d->grid(), Qt::Key_Escape);
        // The short wait gives a close that was wrongly accepted time to happen before the check.
        QTest::qWait(50);
        QVERIFY(guard && guard->isVisible());
        d->handleMessage(Msg::Busy, 1, 0);
        QTest::keyClick(d->grid(), Qt::Key_Escape);
        QTRY_VERIFY(!guard);
        QVERIFY(w.documents().empty());
        QVERIFY(!w.action("Save1")->isEnabled());
    }

    void busyDocumentCommandsAndPopup() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(d));
        // Main-window actions such as Trans2 follow the active subwindow, so d is made active
        // before their state is checked.
        w.area()->setActiveSubWindow(d);
        QTRY_VERIFY(w.action("Trans2")->isEnabled());
        QVERIFY(d->popupAction("Show1")->isEnabled());
        QVERIFY(!d->grid()->toolTip().isEmpty());
        sendMessage(d, Msg::Busy, 0, 0);
        QVERIFY(!w.action("Trans2")->isEnabled());
        QVERIFY(!d->popupAction("Show1")->isEnabled());
        QVERIFY(!d->popupAction("Statystyka0")->isEnabled());
        QVERIFY(!d->popupAction("Standaryzacja1")->isEnabled());
        QVERIFY(d->grid()->toolTip().isEmpty());
        // The KNN preset and the document options stay enabled while busy. The format, class and
        // show entries are disabled, and so is the grid's tooltip.
        QVERIFY(presetAction(d, FormatType::Knn)->isEnabled());
        for (const char* item : {"Format0", "Format1", "Klasa1", "Show1"})
            QVERIFY2(!d->popupAction(item)->isEnabled(), item);
        QVERIFY(d->popupAction("Opcje")->isEnabled());
        sendMessage(d, Msg::Busy, 1, 0);
        for (const char* item : {"Format0", "Format1", "Klasa1", "Show1"})
            QVERIFY2(d->popupAction(item)->isEnabled(), item);
        QVERIFY(w.action("Trans2")->isEnabled());
        QCOMPARE(d->grid()->toolTip(),
                 QStringLiteral("Naciśnij drugi przycisk myszy aby wyświetlić menu dokumentu"));
        QStringList popup;
        // Separators are skipped, so only the order of the item texts is compared.
        for (QAction* a : d->grid()->popupMenu()->actions())
            if (!a->isSeparator()) popup << a->text();
        QCOMPARE(popup,
                 (QStringList{"Dyskretne/Ciągłe", "Standaryzacja", "Wyszukaj/Zamień", "Szukaj ponownie",
                              "Format Pliku", "Klasa ?", "Statystyka", "Odśwież okno", "Opcje dokumentu",
                              "Kopiuj zaznaczenie", "Wklej w zaznaczenie", "Wyczyść zaznaczenie",
                              "Sortuj rosnąco", "Sortuj malejąco"}));
        // Seizing and releasing every document.
        sendMessage(&w, Msg::BusyAll, 1, 0);
        QVERIFY(d->isBusy());
        sendMessage(&w, Msg::BusyAll, 0, 0);
        QVERIFY(!d->isBusy());
    }

    void closeAllAndShutDownLeaveABusyDocumentOpen() {
        // The window is made with new and deleted at the end. The test can then call close() twice
        // and decide itself when the object goes.
        auto* w = new TmMorvel;
        w->show();
        TDokument* a = openThroughCommand(*w, sample("iris.d"));
        TDokument* b = openThroughCommand(*w, sample("weather_nominal.d"));
        QVERIFY(waitShown(a) && waitShown(b));
        QPointer<TDokument> ga(a), gb(b);
        b->handleMessage(Msg::Busy, 0, 0);
        w->settings().Typ1 = Type1Mode::ColumnNumbering;
        // closeAll closes only the idle document a. It also writes the settings, which is why the
        // stored Typ1 reads back as 1 afterwards.
        w->closeAll();
        QTRY_VERIFY(!ga);
        QVERIFY(gb && gb->isVisible());
        QCOMPARE(QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvel danych").value("Typ1").toInt(),
                 1);
        // Closing the main window: the busy document stays, so does the program.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible() && gb);
        b->handleMessage(Msg::Busy, 1, 0);
        // With b released, the main window accepts the close and b is destroyed.
        QVERIFY(w->close());
        QTRY_VERIFY(!gb);
        delete w;
    }

    void movingAColumnCarriesItsFlag() {
        writeFile(env_.work("flags.d"),
                  "//KNN klasa='-1' row='2' col='5'  Continous={1 0 0 1 1}\r\n//\r\n//\r\n"
                  "*1 a b 2 x$\r\n*3 c d 4 y$\r\n%*\r\n");
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, env_.work("flags.d"));
        QVERIFY(waitShown(d));
        QHeaderView* header = d->grid()->horizontalHeader();
        // Columns in visual order 0, 2, 3, 1, 4 give row 0 as 1 b 2 a x. The Continous flags {1 0
        // 0 1 1} taken in that order become {1 0 1 0 1}.
        header->moveSection(1, 3);  // grid column 2 dragged to position 4
        QCOMPARE(rowTexts(d, 0), (QStringList{"1", "b", "2", "a", "x"}));
        const mDane* table = d->dataset()->getTable();
        QCOMPARE(QString::fromStdString(std::string(table->text(0, 3))), QStringLiteral("a"));
        QCOMPARE(*d->dataset()->getContinuous(), (Flags{1, 0, 1, 0, 1}));
        for (int c = 0; c < 5; ++c) QCOMPARE(header->logicalIndex(c), c);  // renumbered 1, 2, 3, …
        // The class column stays at 4 because the move ran only over columns 1 to 3.
        QCOMPARE(table->option.classCol, 4);
        // A row moved likewise.
        d->grid()->verticalHeader()->moveSection(0, 1);
        // Moving row 0 below row 1 swaps the two rows in the table itself, not only in the view.
        QCOMPARE(rowTexts(d, 0), (QStringList{"3", "d", "4", "c", "y"}));
        QCOMPARE(QString::fromStdString(std::string(table->text(0, 0))), QStringLiteral("3"));
        // While busy the grid alone changes; the next show restores it.
        d->handleMessage(Msg::Busy, 0, 0);
        // While busy, only the header's visual order changes. The table still has 3 first, and
        // logical index 0 now sits at position 1.
        d->grid()->verticalHeader()->moveSection(0, 1);
        QCOMPARE(QString::fromStdString(std::string(table->text(0, 0))), QStringLiteral("3"));
        QCOMPARE(d->grid()->verticalHeader()->logicalIndex(0), 1);
        d->handleMessage(Msg::Busy, 1, 0);
        const GridSnapshot* before = d->model()->snapshot();
        d->popupAction("Show1")->trigger();
        QVERIFY(waitShown(d, before));
        // Show rebuilds the grid from the table. The header order is reset to match, and the rows
        // appear as the table holds them.
        QCOMPARE(d->grid()->verticalHeader()->logicalIndex(0), 0);
        QCOMPARE(rowTexts(d, 0), (QStringList{"3", "d", "4", "c", "y"}));
    }

    void windowArrangement() {
        TmMorvel w;
        w.resize(800, 600);
        w.show();
        TDokument* a = openThroughCommand(w, sample("iris.d"));
        TDokument* b = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(a) && waitShown(b));
        // Tile1 stacks the windows at full viewport width with no gap, a above b. ArrangeAll1 then
        // puts them side by side at full viewport height.
        w.action("Tile1")->trigger();
        QCOMPARE(a->geometry().width(), w.area()->viewport()->width());
        QCOMPARE(a->geometry().bottom() + 1, b->geometry().top());
        w.action("ArrangeAll1")->trigger();
        QCOMPARE(a->geometry().height(), w.area()->viewport()->height());
        QCOMPARE(a->geometry().right() + 1, b->geometry().left());
        if (qEnvironmentVariableIsSet("MORVEL_SCREENSHOT")) {
            w.action("Tile1")->trigger();
            w.area()->setActiveSubWindow(a);
            // The screenshot is taken only after both progress bars have emptied, so the picture
            // never shows a bar mid-run.
            QTRY_VERIFY(a->progress()->value() == 0 && b->progress()->value() == 0);
            QVERIFY(w.grab().save(qEnvironmentVariable("MORVEL_SCREENSHOT")));
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn. The included .moc file
// is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(DocumentsTest)
#include "test_documents.moc"
