// PCA and the linear combination from the main window, on a pair and on one document.
#include <QCheckBox>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>

#include "EditingTestSupport.h"
#include "dataset/ChangeStep.h"
#include "ui/PCAUnit.h"

// Drives PCA and the linear combination through the main window's keys and actions, then checks
// grids, undo steps, status texts and message boxes. Each slot builds its own main window after
// init has cleared the stored settings. openPair copies the sample pair into a folder of its own
// so that the PCA log lands beside the copies. showsFile compares a grid with an independent
// reading of a file, which lets results be checked against the batch tool's output. texts gathers
// every status message a spy caught, including ones that were replaced before the check.
class PcaTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // The sample pair, copied into a folder of its own (the PCA log is written beside it).
    std::pair<TDokument*, TDokument*> openPair(TmMorvel& w) {
        // QFile::copy does not create folders, so "data" is made first; keeping the copies there
        // lets the PCA test tell the log beside the training file apart from the working folder.
        QDir().mkpath(env_.path("data"));
        for (const char* name : {"iris.d", "iris.t"}) QFile::copy(sample(name), env_.path("data/") + name);
        TDokument* a = openThroughCommand(w, env_.path("data/iris.d"));
        TDokument* b = openThroughCommand(w, env_.path("data/iris.t"));
        // Both documents must be shown before use; if either fails, a pair of nulls comes back,
        // which callers reject with QVERIFY(train && test).
        if (!waitShown(a) || !waitShown(b)) return {nullptr, nullptr};
        return {a, b};
    }

    // The grid shows the table of the file, cell by cell.
    static bool showsFile(TDokument* d, const QString& path) {
        // The file is loaded apart from the document, so the grid is compared with a fresh reading
        // of the file rather than with its own table.
        mApp expected("e");
        expected.load(QFile::encodeName(path).toStdString());
        const mDane* t = expected.getTable();
        // A difference in shape fails at once, before any cell is read, so a lost or added column
        // is caught even when the remaining cells agree; cells are then compared as bytes.
        if (d->model()->rowCount() != t->rows() || d->model()->columnCount() != t->cols()) return false;
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->cols(); ++c)
                if (d->model()->shownBytes(r, c) != t->text(r, c)) return false;
        return true;
    }

    static QStringList texts(const QSignalSpy& spy) {
        QStringList out;
        // The first argument of each messageChanged emission is the new message; the loop keeps
        // all of them in the order they came.
        for (const auto& args : spy) out << args.at(0).toString();
        return out;
    }

  private slots:
    void init() { env_.clearSettings(); }

    void pcaOfAPairGivesWhatTheBatchToolGives() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w);
        QVERIFY(train && test);
        // F6 is pressed in the test document's grid, yet PCA runs on the training document and
        // both documents change.
        QVERIFY(activate(w, test));  // from the test document: the training document is analysed
        QSignalSpy status(w.statusBar(), &QStatusBar::messageChanged);
        const GridSnapshot* beforeTrain = train->model()->snapshot();
        const GridSnapshot* beforeTest = test->model()->snapshot();
        // The handler checks the defaults a new user sees (50 iterations, eps written with a
        // decimal comma, 3 components, QR, precision 3, no ticks), then ticks logging so a log
        // file is written, and accepts with Return.
        whenModal<TPCAForm>([](TPCAForm* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("PCA"));
            QCOMPARE(unnamedOrUnreachable(form), QStringList());
            QCOMPARE(form->iterationsEdit()->text(), QStringLiteral("50"));
            QCOMPARE(form->epsEdit()->text(), QStringLiteral("0,000001"));
            QCOMPARE(form->componentsEdit()->text(), QStringLiteral("3"));
            QVERIFY(form->qrButton()->isChecked() && form->precisionButton(3)->isChecked());
            QVERIFY(!form->zeroSmallBox()->isChecked() && !form->logBox()->isChecked());
            clickOption(form->logBox());
            QTest::keyClick(form->componentsEdit(), Qt::Key_Return);
        });
        // Makes the main window active so the F6 click reaches the test grid.
        QApplication::setActiveWindow(&w);
        QTest::keyClick(test->grid(), Qt::Key_F6);
        // Both snapshots were taken before the key, so each wait ends only after its own document
        // has been shown again.
        QVERIFY(waitShown(train, beforeTrain) && waitShown(test, beforeTest));
        QVERIFY(texts(status).contains("Wykonuję transformację PCA"));

        QProcess batch;
        batch.setWorkingDirectory(env_.path(""));
        // The batch tool reads the original samples, not the copies, and writes pca.d and pca.t;
        // the run has 30 seconds to finish.
        batch.start(MORVEL_BATCH, {"pca", sample("iris.d"), sample("iris.t"), "-o", env_.path("pca.d"), "-t",
                                   env_.path("pca.t")});
        QVERIFY(batch.waitForFinished(30000));
        QCOMPARE(batch.exitCode(), 0);
        QCOMPARE(train->model()->columnCount(), 4);  // three components and the class
        QVERIFY(showsFile(train, env_.path("pca.d")));
        QVERIFY(showsFile(test, env_.path("pca.t")));
        // One change of the pair, and the stages in the log file beside the training file (not in the
        // working folder); the status bar says where it is.
        QCOMPARE(train->history().nextUndo()->name(), std::string("PCA"));
        // A non-zero link that is equal on both steps makes them one change of the pair.
        QVERIFY(train->history().nextUndo()->link() != 0);
        QCOMPARE(train->history().nextUndo()->link(), test->history().nextUndo()->link());
        QVERIFY(readAll(env_.path("data/PcaLogData.txt")).contains("Wartosci wlasne"));
        QVERIFY(!QFile::exists(env_.work("PcaLogData.txt")));
        QCOMPARE(w.commandNote(), QStringLiteral("Dziennik PCA: ") + env_.path("data/PcaLogData.txt"));
        // The class column holds the labels as they stood.
        QCOMPARE(train->model()->cellText(0, 3), QStringLiteral("Iris-setosa"));
    }

    void combinationOfTheWrongLengthLeavesBothTables() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w);
        QVERIFY(train && test);
        QVERIFY(activate(w, train));
        // iris has four attributes, so rows of three entries are refused; the rows of four.txt, 1
        // 0 0 0 and 0 0 0 1, keep the first and the last attribute.
        writeFile(env_.work("three.txt"), "1 0 0\n0 1 0\n");
        writeFile(env_.work("four.txt"), "1 0 0 0\n0 0 0 1\n");
        QString vectors = env_.work("three.txt");
        FileRequest seen;
        // vectors is captured by reference, so reassigning it later changes the file that the
        // second run picks; seen records the request so its title and filter can be checked.
        w.setFileChooser([&](const FileRequest& r) {
            seen = r;
            return FileChoice{true, vectors, 1};
        });
        auto combine = [&] {
            whenModal<TPCAForm>([](TPCAForm* form) {
                // A non-numeric iteration count that still lets the combination run shows that
                // this field is not read.
                form->iterationsEdit()->setText("nie liczba");  // not read by the combination
                QTest::mouseClick(form->combinationButton(), Qt::LeftButton);
            });
            w.action("Trans3")->trigger();
        };
        BoxWatcher boxes;
        combine();
        QCOMPARE(seen.title, QStringLiteral("Wybierz plik zawierający wektory własne (w wierszach)"));
        QVERIFY(seen.filters.first().startsWith("Pliki tekstowe (*.txt)"));
        // The main table does not fit: nothing else is done.
        QTRY_COMPARE(boxes.texts,
                     QStringList{"Nieprawidłowa długość wektórów własnych do kombinacji linowej"});
        QCOMPARE(boxes.titles, QStringList{"Błąd"});
        // After the refusal, both documents become free again with their tables and histories
        // untouched.
        QTRY_VERIFY(!train->isBusy() && !test->isBusy());
        QVERIFY(showsFile(train, sample("iris.d")) && showsFile(test, sample("iris.t")));
        QCOMPARE(train->history().nextUndo(), nullptr);
        QCOMPARE(test->history().nextUndo(), nullptr);

        vectors = env_.work("four.txt");
        const GridSnapshot* before = test->model()->snapshot();
        const GridSnapshot* beforeTrain = train->model()->snapshot();
        combine();
        QVERIFY(waitShown(test, before) && waitShown(train, beforeTrain));
        // The expected text ends in a space and must match exactly.
        QCOMPARE(w.statusText(), QStringLiteral("Dane wyświetlone "));
        // The first and the last attribute, and the class label as it stood.
        QCOMPARE(rowTexts(train, 0), (QStringList{"5.1", "0.2", "Iris-setosa"}));
        // The test document also becomes two combinations plus its class column.
        QCOMPARE(test->model()->columnCount(), 3);
        QCOMPARE(test->history().nextUndo()->name(), std::string("Kombinacja liniowa"));
    }

    void anErrorInsideTheTaskIsShownAndTheDocumentReleased() {
        TmMorvel w;
        w.show();
        // A file of one column makes the task fail with the "Kolumny<=1" error; the document is
        // still shown again, its third row still reads 3, and no step is recorded.
        writeFile(env_.work("one.data"), "1\n2\n3\n");
        TDokument* d = openThroughCommand(w, env_.work("one.data"));
        QVERIFY(waitShown(d));
        BoxWatcher boxes;
        const GridSnapshot* before = d->model()->snapshot();
        whenModal<TPCAForm>([](TPCAForm* form) { QTest::mouseClick(form->okButton(), Qt::LeftButton); });
        w.action("Trans3")->trigger();
        QVERIFY(waitShown(d, before));
        QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
        QCOMPARE(boxes.texts, QStringList{"Zły wymiar danych wejściowych. Kolumny<=1"});
        QCOMPARE(rowTexts(d, 2), QStringList{"3"});
        QCOMPARE(d->history().nextUndo(), nullptr);
    }

    void aBadNumberKeepsTheDialogOpenAndStartsNothing() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(d));
        BoxWatcher boxes;
        bool stayed = false;
        whenModal<TPCAForm>([&](TPCAForm* form) {
            // "abc" and "2,5" are refused; the fields go back to their defaults, the dialog stays
            // open and the document stays free, and Escape closes it with nothing started.
            form->iterationsEdit()->setText("abc");
            form->componentsEdit()->setText("2,5");
            QTest::mouseClick(form->okButton(), Qt::LeftButton);
            QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
            stayed = form->isVisible() && !d->isBusy() && form->iterationsEdit()->text() == "50" &&
                     form->componentsEdit()->text() == "3" && form->epsEdit()->text() == "0,000001";
            QTest::keyClick(form->iterationsEdit(), Qt::Key_Escape);
        });
        w.action("Trans3")->trigger();
        QVERIFY(stayed);
        QCOMPARE(
            boxes.texts,
            QStringList{"W dostępne okienka edycyjne trzeba wpisywać cyfry!\nUstawiam wartości domyślne!"});
        QVERIFY(!d->isBusy());
        QVERIFY(showsFile(d, sample("iris.d")));

        // Out of range: the defaults shown and used.
        const GridSnapshot* before = d->model()->snapshot();
        mPCAOption used;
        whenModal<TPCAForm>([&](TPCAForm* form) {
            // Out-of-range values are replaced rather than refused: 0 becomes 50 and -1 becomes
            // 0,00000000001. One component is kept, giving 2 columns with the class.
            form->iterationsEdit()->setText("0");
            form->epsEdit()->setText("-1");
            form->componentsEdit()->setText("1");
            clickOption(form->wielandtButton());
            QTest::keyClick(form->epsEdit(), Qt::Key_Return);
            QCOMPARE(form->iterationsEdit()->text(), QStringLiteral("50"));
            QCOMPARE(form->epsEdit()->text(), QStringLiteral("0,00000000001"));
            // The options are read inside the handler, while the dialog is still open.
            used = form->options();
        });
        w.action("Trans3")->trigger();
        QVERIFY(waitShown(d, before));
        QCOMPARE(used.iterations, 50);
        QCOMPARE(double(used.eps), 1e-11);
        QVERIFY(!used.qrMethod);
        QCOMPARE(d->model()->columnCount(), 2);
    }
};

// QTEST_MAIN supplies main, and the moc include provides the meta-object code for a QObject class
// declared in this .cpp.
QTEST_MAIN(PcaTest)
#include "test_pca_dialog.moc"
