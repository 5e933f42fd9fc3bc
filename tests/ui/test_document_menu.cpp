// The document menu and its windows: the items in their order with their shortcuts, the marking of the
// continuous attributes, the document options, the class column and the file format dialog, each driven
// as a user would and checked in the table, the next transformation and the saved file.
#include <memory>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "UiTestSupport.h"
#include "tasks/TextCodec.h"
#include "ui/mFormat.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/pDCtask.h"
#include "ui/pDokumentOpcje.h"

class DocumentMenuTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    template <typename Window>
    static Window* shown(TDokument* d) {
        Window* w = nullptr;
        return QTest::qWaitFor([&] { return (w = d->findChild<Window*>()) && w->isVisible(); }, 2000)
                   ? w
                   : nullptr;
    }

    static QString saveAndRead(TmMorvel& w, TDokument* d, const QString& name) {
        w.area()->setActiveSubWindow(d);
        w.settings().SavePath = QFileInfo(name).absolutePath();
        w.files()->save();
        if (!QTest::qWaitFor([&] { return QFile::exists(name) && !d->isBusy() && !d->isModified(); }, 10000))
            return {};
        return fromCp1250(readAll(name).toStdString());
    }

  private slots:
    void init() { env_.clearSettings(); }

    void menuItemsInOrderWithTheirShortcuts() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.t"));
        QVERIFY(d);
        QStringList items;
        for (QAction* a : d->grid()->popupMenu()->actions()) {
            items << a->text() + QLatin1Char('|') + a->shortcut().toString();
            if (a->menu())
                for (QAction* sub : a->menu()->actions()) {
                    items << QStringLiteral("  ") + sub->text() + QLatin1Char('|') +
                                 sub->shortcut().toString();
                    QVERIFY(sub->isShortcutVisibleInContextMenu());
                }
        }
        QCOMPARE(items, (QStringList{"Dyskretne/Ciągłe|Ctrl+J",
                                     "Standaryzacja|Ctrl+L",
                                     "Wyszukaj/Zamień|Ctrl+F",
                                     "Szukaj ponownie|F3",
                                     "Format Pliku|",
                                     "  Ustaw format|Ctrl+U",
                                     "  Format KNN|Ctrl+F1",
                                     "  Format FSM|Ctrl+F2",
                                     "  Format C4.5|Ctrl+F3",
                                     "  Format CSV|",
                                     "  Format ARFF|",
                                     "Klasa ?|Ctrl+K",
                                     "Statystyka|Ctrl+I",
                                     "Odśwież okno|Ctrl+W",
                                     "Opcje dokumentu|Ctrl+H",
                                     "|",
                                     "Kopiuj zaznaczenie|Ctrl+Shift+C",
                                     "Wklej w zaznaczenie|Ctrl+Shift+V",
                                     "Wyczyść zaznaczenie|Del",
                                     "|",
                                     "Sortuj rosnąco|",
                                     "Sortuj malejąco|"}));
        QVERIFY(unnamedControls(d).isEmpty());
        // The preset of the file's format is checked; a shortcut applies another.
        // A file read has the user-defined format until a preset is chosen; the shortcut applies one.
        QVERIFY(!presetAction(d, FormatType::Knn)->isChecked());
        QTest::keyClick(d->grid(), Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(d->windowTitle(), QStringLiteral("iris.test*"));
        QVERIFY(presetAction(d, FormatType::Fsm)->isChecked() &&
                !presetAction(d, FormatType::Knn)->isChecked());
    }

    // 23 columns with the class in the last: boxes in rows of 10, 10 and 2, a window 160 pixels high, the
    // document busy while it is open; the class column is stored as continuous whatever the boxes say.
    void markingTwentyThreeColumns() {
        QByteArray line = "*";
        for (int c = 1; c <= 23; ++c) line += "v" + QByteArray::number(c) + (c < 23 ? " " : "$\r\n");
        writeFile(env_.work("wide.d"), line + line + "%*\r\n");
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, env_.work("wide.d"));
        QVERIFY(d);
        QTest::keyClick(d->grid(), Qt::Key_J, Qt::ControlModifier);
        pDCtask* marking = shown<pDCtask>(d);
        QVERIFY(marking);
        QCOMPARE(marking->windowTitle(), QStringLiteral("Zaznaczanie atrybutów o charakterze ciągłym"));
        QCOMPARE(marking->height(), 160);
        QVERIFY(d->isBusy());
        QVERIFY(!d->popupAction("Format0")->isEnabled() && !d->popupAction("Show1")->isEnabled());
        QVERIFY(!marking->box(23));
        QCOMPARE(marking->findChildren<QCheckBox*>().size(), 22);
        QCOMPARE(marking->box(11)->pos(), QPoint(10, 70));
        QCOMPARE(marking->box(22)->pos(), QPoint(60, 100));
        QVERIFY(unnamedControls(marking).isEmpty());
        QTest::mouseClick(marking->findChild<QPushButton*>("wlacz"), Qt::LeftButton);
        QTest::mouseClick(marking->box(5), Qt::LeftButton);  // off again
        QTest::mouseClick(marking->box(22), Qt::LeftButton);
        marking->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(marking));
        marking->box(3)->setFocus();
        QTest::keyClick(marking->box(3), Qt::Key_Return);
        QTRY_VERIFY(!d->findChild<pDCtask*>());
        QVERIFY(!d->isBusy());
        Flags expected(23, 1);
        expected[4] = expected[21] = 0;
        QCOMPARE(*d->dataset()->getContinuous(), expected);
        QCOMPARE(QString::fromStdString(d->history().nextUndo()->name()), QStringLiteral("Dyskretne/Ciągłe"));
        // Shown again with these states; "Wyłącz wszystkie" and Esc leave the flags as they are.
        d->popupAction("Format0")->trigger();
        marking = shown<pDCtask>(d);
        QVERIFY(marking);
        QVERIFY(marking->box(1)->isChecked() && !marking->box(5)->isChecked());
        QTest::mouseClick(marking->findChild<QPushButton*>("wylacz"), Qt::LeftButton);
        QVERIFY(!marking->box(1)->isChecked());
        QTest::keyClick(marking->box(1), Qt::Key_Escape);
        QTRY_VERIFY(!d->findChild<pDCtask*>());
        QVERIFY(!d->isBusy());
        QCOMPARE(*d->dataset()->getContinuous(), expected);
    }

    // The next transformation leaves a column marked continuous as it is; the file records the marks.
    void markedColumnsKeptByTheTransformation() {
        TmMorvel w;
        w.show();
        w.settings().Typ1 = Type1Mode::ColumnNumbering;  // each column numbered on its own
        TDokument* d = openActive(w, sample("weather_nominal.d"));
        QVERIFY(d);
        d->popupAction("Format0")->trigger();
        pDCtask* marking = shown<pDCtask>(d);
        QVERIFY(marking);
        QTest::mouseClick(marking->box(2), Qt::LeftButton);
        QTest::mouseClick(marking->findChild<QPushButton*>("okp"), Qt::LeftButton);
        QTRY_VERIFY(!d->isBusy());
        const GridSnapshot* before = d->model()->snapshot();
        w.action("Trans1")->trigger();
        QVERIFY(waitShown(d, before));
        QCOMPARE(rowTexts(d, 0).mid(0, 3), (QStringList{"1", "hot", "1"}));
        const QString text = saveAndRead(w, d, env_.path("weather_nominal.d"));
        QVERIFY2(text.startsWith("//INF space=' ' start='*' stop='$' klasa='-1' row='9' col='5'  "
                                 "Continous={0 1 0 0 1}"),
                 qPrintable(text.left(100)));
    }

    // Marking one document of a pair marks its partner alike, in one change of the pair, and the status bar
    // says so; the pair's transformation then encodes the same columns in both files. While the partner is
    // busy the window stays open and says why.
    void markingOneDocumentOfAPairMarksBoth() {
        TmMorvel w;
        w.show();
        TDokument* train = openActive(w, sample("weather_nominal.d"));
        TDokument* test = openActive(w, sample("weather_nominal.t"));
        QVERIFY(train && test && train->isPaired());
        w.area()->setActiveSubWindow(train);
        train->grid()->setFocus();
        BoxWatcher boxes;
        test->handleMessage(Msg::Busy, 0, 0);
        QTest::keyClick(train->grid(), Qt::Key_J, Qt::ControlModifier);
        pDCtask* marking = shown<pDCtask>(train);
        QVERIFY(marking);
        QTest::mouseClick(marking->box(2), Qt::LeftButton);
        QTest::mouseClick(marking->findChild<QPushButton*>("okp"), Qt::LeftButton);
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains("weather_nominal.t") && boxes.texts[0].contains("zajęty"),
                 qPrintable(boxes.texts[0]));
        QVERIFY(marking->isVisible());
        QCOMPARE(*train->dataset()->getContinuous(), (Flags{0, 0, 0, 0, 1}));
        test->handleMessage(Msg::Busy, 1, 0);
        QTest::mouseClick(marking->findChild<QPushButton*>("okp"), Qt::LeftButton);
        QTRY_VERIFY(!train->isBusy());
        QCOMPARE(*train->dataset()->getContinuous(), (Flags{0, 1, 0, 0, 1}));
        QCOMPARE(*test->dataset()->getContinuous(), (Flags{0, 1, 0, 0, 1}));
        QVERIFY(train->history().nextUndo()->link() != 0);
        QCOMPARE(train->history().nextUndo()->link(), test->history().nextUndo()->link());
        QCOMPARE(w.commandNote(),
                 QStringLiteral(
                     "Cechy ciągłe zaznaczone w obu plikach pary: weather_nominal.d i weather_nominal.t"));
        // Random type 1 on the pair: the marked column stays as it was in both files.
        const GridSnapshot* shownTrain = train->model()->snapshot();
        const GridSnapshot* shownTest = test->model()->snapshot();
        w.action("Trans1")->trigger();
        QVERIFY(waitShown(train, shownTrain) && waitShown(test, shownTest));
        QCOMPARE(cell(train, 0, 1), QStringLiteral("hot"));
        QCOMPARE(cell(test, 0, 1), QStringLiteral("hot"));
        QVERIFY(cell(test, 0, 0) != QStringLiteral("sunny"));
    }

    // The options window shows the document's priority; a click on another stores it with the logging
    // switch and closes; the close box keeps the priority; a second command while it is open does nothing.
    void documentOptions() {
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("iris.t"));
        QVERIFY(d);
        d->setPriority(TaskPriority::High);
        QTest::keyClick(d->grid(), Qt::Key_H, Qt::ControlModifier);
        pDokumentOpcje* options = shown<pDokumentOpcje>(d);
        QVERIFY(options);
        QCOMPARE(options->windowTitle(), QStringLiteral("Opcje dokumentu iris.t"));
        QVERIFY(options->priorityButton(TaskPriority::High)->isChecked());
        QVERIFY(d->dialogOpen());
        QVERIFY(unnamedControls(options).isEmpty());
        d->popupAction("Opcje")->trigger();
        d->popupAction("Format1")->trigger();  // refused while the options are open
        QTest::qWait(50);
        QCOMPARE(d->findChildren<pDokumentOpcje*>().size(), 1);
        QVERIFY(!d->findChild<TFormatPliku*>());
        options->logging()->setChecked(true);
        QTest::mouseClick(options->priorityButton(TaskPriority::Normal), Qt::LeftButton);
        QTRY_VERIFY(!d->findChild<pDokumentOpcje*>());
        QCOMPARE(d->priority(), TaskPriority::Normal);
        QCOMPARE(int(d->dataset()->logToFiles), 1);
        QVERIFY(!d->dialogOpen());
        // The close box: the priority stays.
        d->popupAction("Opcje")->trigger();
        options = shown<pDokumentOpcje>(d);
        QVERIFY(options && options->logging()->isChecked());
        options->close();
        QTRY_VERIFY(!d->findChild<pDokumentOpcje*>());
        QCOMPARE(d->priority(), TaskPriority::Normal);
        QCOMPARE(int(d->dataset()->logToFiles), 1);
        QVERIFY(!d->dialogOpen());
    }

    // Typed class column numbers and missing marks: what the table keeps after the dialog.
    void classColumnDialog() {
        struct Case {
            const char* number;
            const char* mark;
            int classCol;
            const char* storedMark;
        } cases[] = {{"3", "?", 2, "?"}, {"5", "x", 4, "x"}, {"0", "-", 4, "-"}, {"-2", "", 4, ""}};
        TmMorvel w;
        w.show();
        TDokument* d = openActive(w, sample("weather_nominal.d"));
        QVERIFY(d);
        for (const Case& c : cases) {
            d->dataset()->getTable()->option.classCol = 4;
            whenModalOpens<TKlasa>([&](TKlasa* dialog) {
                QCOMPARE(dialog->columnEdit()->text(), QStringLiteral("5"));
                QVERIFY(unnamedControls(dialog).isEmpty());
                dialog->columnEdit()->setText(QString::fromLatin1(c.number));
                dialog->markEdit()->setText(QString::fromLatin1(c.mark));
                QTest::keyClick(dialog->markEdit(), Qt::Key_Return);
            });
            d->popupAction("Klasa1")->trigger();
            QCOMPARE(d->dataset()->getOption().classCol, c.classCol);
            QCOMPARE(QString::fromStdString(std::string(d->dataset()->getOption().missingMark.view())),
                     QString::fromLatin1(c.storedMark));
        }
        // A letter: the warning, the dialog stays open (Esc does not close it), nothing stored.
        BoxWatcher boxes;
        const ChangeStep* newest = d->history().nextUndo();
        whenModalOpens<TKlasa>([&](TKlasa* dialog) {
            dialog->columnEdit()->setText(QStringLiteral("a"));
            dialog->markEdit()->setText(QStringLiteral("#"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
            QTest::keyClick(dialog->columnEdit(), Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            dialog->close();
        });
        d->popupAction("Klasa1")->trigger();
        QCOMPARE(boxes.titles, QStringList{"Uwaga"});
        QCOMPARE(boxes.texts, QStringList{"Kolumna klasy musi być cyfrą!"});
        QCOMPARE(d->dataset()->getOption().missingMark.view(), std::string_view(""));
        QCOMPARE(d->history().nextUndo(), newest);
    }

    // The class column and missing mark chosen in the dialog are the ones the transformation uses.
    void transformationUsesTheChosenClassAndMark() {
        writeFile(env_.work("marks.d"), "*a x c1$\r\n*? y c2$\r\n*b x c1$\r\n*a y c3$\r\n%*\r\n");
        TmMorvel w;
        w.show();
        w.settings().Typ1 = Type1Mode::ColumnNumbering;
        TDokument* d = openActive(w, env_.work("marks.d"));
        QVERIFY(d);
        whenModalOpens<TKlasa>([](TKlasa* dialog) {
            dialog->columnEdit()->setText(QStringLiteral("2"));
            dialog->markEdit()->setText(QStringLiteral("a"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
        });
        d->popupAction("Klasa1")->trigger();
        QCOMPARE(QString::fromStdString(d->history().nextUndo()->name()), QStringLiteral("Klasa ?"));
        const GridSnapshot* before = d->model()->snapshot();
        w.action("Trans1")->trigger();
        QVERIFY(waitShown(d, before));
        // Column 1 keeps its missing mark "a" and numbers "?"; column 2, the class, is numbered 1, 2, 1, 2.
        QCOMPARE(cell(d, 0, 0), QStringLiteral("a"));
        QVERIFY(cell(d, 1, 0) != QStringLiteral("?"));
        QCOMPARE((QStringList{cell(d, 0, 1), cell(d, 1, 1), cell(d, 2, 1), cell(d, 3, 1)}),
                 (QStringList{"1", "2", "1", "2"}));
        QCOMPARE(d->dataset()->getOption().classCol, 1);
    }

    // The dialog shows the document's settings; the label place is remembered while labels are off; a
    // header line count that is not a number keeps the dialog open; OK's settings land in the saved file.
    void formatDialog() {
        TmMorvel w;
        w.show();
        auto boxes = std::make_unique<BoxWatcher>();
        TDokument* d = openActive(w, sample("iris.d"));
        QVERIFY(d);
        whenModalOpens<TFormatPliku>([&](TFormatPliku* f) {
            QVERIFY(unnamedControls(f).isEmpty());
            const QStringList texts = {f->control<QLineEdit>("EditComment")->text(),
                                       f->control<QLineEdit>("EditStart")->text(),
                                       f->control<QLineEdit>("EditEnd")->text(),
                                       f->control<QLineEdit>("EditSpace")->text(),
                                       f->control<QLineEdit>("EditEndFile")->text(),
                                       f->control<QLineEdit>("EditHeaderLines")->text()};
            QCOMPARE(texts, (QStringList{"//", "*", "$", " ", "%*", "3"}));
            QVERIFY(f->control<QCheckBox>("CheckBoxEndLine")->isChecked());
            QVERIFY(!f->control<QCheckBox>("UNIX")->isChecked());
            QVERIFY(f->control<QCheckBox>("Header")->isChecked());
            auto* labels = f->control<QCheckBox>("Etykieta");
            auto* after = f->control<QRadioButton>("Na2");
            QVERIFY(!labels->isChecked() && !after->isEnabled());
            QCOMPARE(f->control<QLineEdit>("Etykiety_name")->text(), QStringLiteral("Etykieta_"));
            QVERIFY(!f->control<QLineEdit>("Etykiety_name")->isEnabled());
            QTest::mouseClick(labels, Qt::LeftButton);
            QVERIFY(after->isEnabled() && !after->isChecked() &&
                    !f->control<QRadioButton>("Na1")->isChecked());
            QTest::mouseClick(after, Qt::LeftButton);
            QTest::mouseClick(labels, Qt::LeftButton);
            QVERIFY(!after->isEnabled());
            QTest::mouseClick(labels, Qt::LeftButton);
            QVERIFY(after->isChecked());
            f->control<QLineEdit>("EditHeaderLines")->setText(QStringLiteral("x"));
            QTest::mouseClick(f->control<QPushButton>("OK"), Qt::LeftButton);
            QVERIFY(f->isVisible());
            f->control<QLineEdit>("EditHeaderLines")->setText(QStringLiteral("1"));
            f->control<QLineEdit>("EditComment")->setText(QStringLiteral("#"));
            f->control<QLineEdit>("EditStart")->clear();
            f->control<QLineEdit>("EditEnd")->clear();
            f->control<QLineEdit>("EditSpace")->setText(QStringLiteral(";"));
            f->control<QLineEdit>("Etykiety_name")->setText(QStringLiteral("Wiersz"));
            QTest::mouseClick(f->control<QCheckBox>("UNIX"), Qt::LeftButton);
            QTest::mouseClick(f->control<QPushButton>("OK"), Qt::LeftButton);
        });
        QTest::keyClick(d->grid(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(boxes->titles, QStringList{"Błąd"});
        QCOMPARE(boxes->texts, QStringList{"„x” nie jest prawidłową liczbą całkowitą."});
        QCOMPARE(QString::fromStdString(d->history().nextUndo()->name()), QStringLiteral("Ustaw format"));
        QCOMPARE(d->windowTitle(), QStringLiteral("iris.d*"));
        QVERIFY(!presetAction(d, FormatType::Knn)->isChecked());  // still a user-defined format
        // Labels other than "Etykieta…" read back as a column of their own: the save asks first.
        boxes.reset();  // the question is answered, not dismissed
        BoxAnswer answer(QStringLiteral("Zapisz mimo to"));
        const QString text = saveAndRead(w, d, env_.path("iris.d"));
        QVERIFY2(answer.text.contains(QStringLiteral("przedrostek etykiet")), qPrintable(answer.text));
        QVERIFY2(text.startsWith("#INF space=';' klasa='-1' row='100' col='5'  Continous={1;1;1;1;1}\n"
                                 "5.1;3.5;1.4;0.2;Iris-setosa;Wiersz0\n"),
                 qPrintable(text.left(120)));
    }
};

QTEST_MAIN(DocumentMenuTest)
#include "test_document_menu.moc"
