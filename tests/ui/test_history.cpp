// Undo and redo from the main window, the "*" of a changed document, and the question before a changed
// document closes.
#include <QHeaderView>
#include <QStatusBar>
#include <QTableView>

#include "UiTestSupport.h"
#include "dataset/EditSteps.h"

class HistoryTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // One string per row, with the row's cells joined by '|'. Comparing two lists then compares
    // whole tables, shape included.
    static QStringList allCells(TDokument* d) {
        QStringList out;
        for (int r = 0; r < d->model()->rowCount(); ++r) out << rowTexts(d, r).join('|');
        return out;
    }

    // Runs a command that shows the document again, and waits for the new show.
    static bool runAndWait(TDokument* d, const std::function<void()>& command) {
        // The snapshot is taken before the command runs. waitShown then waits for a different one,
        // so a show that finishes quickly is not missed.
        const GridSnapshot* before = d->model()->snapshot();
        command();
        return waitShown(d, before);
    }

    // Saves the document into the save folder (Save) and gives the bytes written; empty when that fails.
    QByteArray saved(TmMorvel& w, TDokument* d, const QString& folder) {
        QDir().mkpath(env_.path(folder));
        // Save writes into SavePath, which needs the trailing slash because a bare file name is
        // appended to it.
        w.settings().SavePath = env_.path(folder) + "/";
        // Save acts on the active document, so the document is activated first.
        if (!activate(w, d)) return {};
        w.files()->save();
        // Only the last path segment of the dataset's file name is kept, and that name is looked
        // for inside the save folder.
        const QString name = QFile::decodeName(QByteArray::fromStdString(d->dataset()->fileName()));
        const QString path = env_.path(folder + "/" + name.section('/', -1));
        QElapsedTimer clock;
        clock.start();
        while (!(QFile::exists(path) && !d->isBusy()) && clock.elapsed() < 10000) QTest::qWait(20);
        return readAll(path);
    }

  private slots:
    void init() { env_.clearSettings(); }

    void transformationUndoneAndRedoneByteForByte() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.d"));
        QVERIFY(waitShown(d));
        // A freshly opened document has nothing to undo.
        QVERIFY(!w.action("Undo1")->isEnabled());
        const QStringList before = allCells(d);
        // The bytes saved before any change. The bytes saved after the undo must equal these.
        const QByteArray original = saved(w, d, "original");
        QVERIFY(!original.isEmpty());
        QCOMPARE(d->windowTitle(), QStringLiteral("weather_nominal.d"));

        w.settings().Typ1 = Type1Mode::Binary;  // binary columns: the table's shape changes
        QVERIFY(runAndWait(d, [&] { w.action("Trans1")->trigger(); }));
        const QStringList after = allCells(d);
        QVERIFY(after != before);
        // A changed document shows "*" after its name.
        QCOMPARE(d->windowTitle(), QStringLiteral("weather_nominal.d*"));
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("Cofnij: Transformacja typ1"));
        QVERIFY(w.action("Undo1")->isEnabled());

        QVERIFY(runAndWait(d, [&] { w.action("Undo1")->trigger(); }));
        QCOMPARE(allCells(d), before);
        QCOMPARE(d->windowTitle(), QStringLiteral("weather_nominal.d"));  // back at what the file holds
        QCOMPARE(w.action("Redo1")->text(), QStringLiteral("Ponów: Transformacja typ1"));
        // Saved into a separate folder, so "original" is not overwritten and both files can be
        // compared.
        QCOMPARE(saved(w, d, "undone"), original);

        QVERIFY(runAndWait(d, [&] { w.action("Redo1")->trigger(); }));
        QCOMPARE(allCells(d), after);
        QCOMPARE(d->windowTitle(), QStringLiteral("weather_nominal.d*"));
        // Only one step was undone, so after redoing it there is nothing left to redo.
        QVERIFY(!w.action("Redo1")->isEnabled());
    }

    void pairTransformationIsOneStepOfBoth() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "weather_nominal.d", "weather_nominal.t");
        QVERIFY(train && test);
        const QStringList trainBefore = allCells(train), testBefore = allCells(test);
        // The transformation is started from the test document, yet one step changes both
        // documents. Both are therefore waited for.
        QVERIFY(activate(w, test));
        w.settings().Typ1 = Type1Mode::ColumnNumbering;
        const GridSnapshot* shownTrain = train->model()->snapshot();
        QVERIFY(runAndWait(test, [&] { w.action("Trans1")->trigger(); }));
        QVERIFY(waitShown(train, shownTrain));
        QVERIFY(allCells(train) != trainBefore && allCells(test) != testBefore);

        // A later change of the training document alone must be taken back first.
        QVERIFY(activate(w, train));
        presetAction(train, FormatType::Fsm)->trigger();
        const GridSnapshot* shownTest = test->model()->snapshot();
        QVERIFY(runAndWait(train, [&] { w.action("Undo1")->trigger(); }));  // the preset: both documents
        QVERIFY(waitShown(test, shownTest));
        QVERIFY(activate(w, test));
        // With the preset taken back from both documents, the test document's next step is the
        // pair transformation again.
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("Cofnij: Transformacja typ1"));
        shownTrain = train->model()->snapshot();
        // Undoing from the test document restores both tables and clears both "modified" marks.
        QVERIFY(runAndWait(test, [&] { w.action("Undo1")->trigger(); }));
        QVERIFY(waitShown(train, shownTrain));
        QCOMPARE(allCells(train), trainBefore);
        QCOMPARE(allCells(test), testBefore);
        QVERIFY(!train->isModified() && !test->isModified());
    }

    void pairStepWaitsForTheLaterChangeOfThePartner() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        QVERIFY(activate(w, train));
        const FormatType read = train->dataset()->getOption().formatType;
        presetAction(train, FormatType::C45)->trigger();  // one step of the pair
        QCOMPARE(test->dataset()->getOption().formatType, FormatType::C45);
        // The test document moves a column on its own afterwards.
        test->grid()->horizontalHeader()->moveSection(0, 1);
        QVERIFY(activate(w, train));
        // Undo on the training document refuses, because the partner holds a later step of its
        // own. The note in the status bar tells the user to undo that first.
        w.action("Undo1")->trigger();
        QVERIFY(w.historyNote().contains(QStringLiteral("najpierw cofnij")));
        QCOMPARE(train->dataset()->getOption().formatType, FormatType::C45);  // nothing taken back
        QVERIFY(activate(w, test));
        QCOMPARE(w.action("Undo1")->text(), QStringLiteral("Cofnij: Przesunięcie kolumny"));
        QVERIFY(runAndWait(test, [&] { w.action("Undo1")->trigger(); }));
        QVERIFY(activate(w, train));
        // With the column move taken back, the pair's preset step can be undone in both documents.
        QVERIFY(runAndWait(train, [&] { w.action("Undo1")->trigger(); }));
        QCOMPARE(train->dataset()->getOption().formatType, read);
        QCOMPARE(test->dataset()->getOption().formatType, read);
        // Undo takes the format back, not the name: only Save As renames a document.
        QCOMPARE(test->windowTitle(), QStringLiteral("iris.test"));
    }

    // The two steps of a preset are linked only when both documents changed: taking back a preset that
    // left the partner as it was takes back nothing of the partner.
    void presetStepsAreLinkedOnlyWhenBothChanged() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        // The test document already has the FSM format, so the preset about to run changes only
        // the training document.
        test->applyPreset(FormatType::Fsm);  // the test document alone is FSM already
        const std::string cell(test->dataset()->getTable()->text(0, 0));
        test->recordChange(cellStep(*test->dataset(), 0, 0, "9.9"));
        QVERIFY(activate(w, train));
        presetAction(train, FormatType::Fsm)->trigger();
        QCOMPARE(train->dataset()->getOption().formatType, FormatType::Fsm);
        // A link of 0 means the training document's preset step is tied to no step of the partner.
        QCOMPARE(train->history().nextUndo()->link(), 0u);
        QCOMPARE(test->history().nextUndo()->name(), std::string("Edycja komórki"));
        QVERIFY(runAndWait(train, [&] { w.action("Undo1")->trigger(); }));
        QCOMPARE(train->dataset()->getOption().formatType, FormatType::User);
        QCOMPARE(test->dataset()->getTable()->text(0, 0),
                 std::string_view("9.9"));  // the partner's edit stays
        QCOMPARE(test->dataset()->getOption().formatType, FormatType::Fsm);
        // The cell held something other than "9.9" before the edit, so the check above proves the
        // edit survived rather than a value that was always there.
        QVERIFY(cell != "9.9");
    }

    // Undo after Save As keeps the new name: the next Save writes the new file, never the old one.
    void undoAfterSaveAsKeepsTheNewName() {
        TmMorvel w;
        w.show();
        QDir().mkpath(env_.path("in"));
        QDir().mkpath(env_.path("out"));
        QFile::copy(sample("iris.data"), env_.path("in/a.data"));
        TDokument* d = openThroughCommand(w, env_.path("in/a.data"));
        QVERIFY(waitShown(d));
        d->recordChange(cellStep(*d->dataset(), 0, 0, "9.9"));
        const QByteArray original = readAll(env_.path("in/a.data"));
        // The chooser stub answers Save As with out/b.data at once, without showing a dialog.
        w.setFileChooser([&](const FileRequest&) { return FileChoice{true, env_.path("out/b.data"), 4}; });
        QVERIFY(activate(w, d));
        w.files()->saveAs();
        QTRY_VERIFY(QFile::exists(env_.path("out/b.data")) && !d->isBusy() && !d->isModified());
        QVERIFY(runAndWait(d, [&] { w.action("Undo1")->trigger(); }));
        // After undoing, the document keeps the name from Save As and is marked changed.
        QCOMPARE(d->windowTitle(), QStringLiteral("b.data*"));
        w.files()->save();
        QTRY_VERIFY(!d->isBusy() && !d->isModified());
        // The undone cell edit is gone from the new file: the first iris row is back, with no
        // "9.9".
        QVERIFY(readAll(env_.path("out/b.data")).contains("5.1,3.5,1.4"));
        QVERIFY(!readAll(env_.path("out/b.data")).contains("9.9"));
        // The old name is never written into the new folder, and the source file stays byte for
        // byte as it was.
        QVERIFY(!QFile::exists(env_.path("out/a.data")));
        QCOMPARE(readAll(env_.path("in/a.data")), original);
    }

    void movedColumnKeepsItsFlagThroughUndo() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(d));
        d->dataset()->setContinuous({1, 0, 0, 1, 1});
        // The flag moves with its column. Starting from {1,0,0,1,1}, taking out index 1 gives
        // {1,0,1,1}; putting that 0 back at index 3 gives {1,0,1,0,1}.
        d->grid()->horizontalHeader()->moveSection(1, 3);
        QCOMPARE(*d->dataset()->getContinuous(), (Flags{1, 0, 1, 0, 1}));
        QVERIFY(runAndWait(d, [&] { w.action("Undo1")->trigger(); }));
        QCOMPARE(*d->dataset()->getContinuous(), (Flags{1, 0, 0, 1, 1}));
        // The first iris row's second value is back in column 1.
        QCOMPARE(cell(d, 0, 1), QStringLiteral("3.5"));
    }

    void busyDocumentRefusesUndo() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(d));
        presetAction(d, FormatType::Fsm)->trigger();
        // While the document is busy the action is disabled. Calling the history's undo directly
        // also changes nothing, as the next check shows.
        d->markBusy(true);
        QVERIFY(!w.action("Undo1")->isEnabled());
        w.history()->undo();
        QCOMPARE(d->dataset()->getOption().formatType, FormatType::Fsm);
        d->markBusy(false);
        QVERIFY(w.action("Undo1")->isEnabled());
    }

    void aStepTooLargeForTheBudgetIsSaidInTheStatusBar() {
        TmMorvel w;
        w.show();
        w.settings().UndoBudgetMB = 1;
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(d));
        // A budget smaller than one transformation step, so the step below cannot be kept.
        d->setHistoryBudget(100);  // as the budget of a document whose table outgrows it
        w.settings().Typ1 = Type1Mode::ColumnNumbering;
        QVERIFY(runAndWait(d, [&] { w.action("Trans1")->trigger(); }));
        // The step is dropped with a note in the status bar, so there is nothing to undo. The
        // document still counts as changed.
        QVERIFY(w.historyNote().contains(QStringLiteral("zbyt duża")));
        QVERIFY(!w.action("Undo1")->isEnabled());
        QCOMPARE(d->windowTitle(), QStringLiteral("iris.d*"));
    }

    void closingAChangedDocumentAsks() {
        TmMorvel w;
        w.show();
        w.settings().SavePath = env_.path("") + "/";
        TDokument* d = openThroughCommand(w, sample("contact-lenses.d"));
        QVERIFY(waitShown(d));
        presetAction(d, FormatType::Fsm)->trigger();
        // The QPointer turns null once the document is deleted, which lets the test detect the
        // close.
        QPointer<TDokument> guard(d);
        {
            // BoxAnswer answers the next question with the named button and records how many
            // questions were asked and the text of the question.
            BoxAnswer cancel(QStringLiteral("Anuluj"));
            // Escape in the grid asks to close the document.
            QTest::keyClick(d->grid(), Qt::Key_Escape);
            QTRY_COMPARE(cancel.asked, 1);
            QCOMPARE(cancel.text, QStringLiteral("Zapisać zmiany w pliku contact-lenses.data?"));
        }
        QVERIFY(guard);  // Anuluj keeps it
        {
            BoxAnswer yes(QStringLiteral("Tak"));
            d->close();
            // "Tak" saves into SavePath before closing, so the wait allows up to 10 seconds for
            // the write.
            QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);  // closes once saved
        }
        QVERIFY(QFile::exists(env_.path("contact-lenses.data")));

        TDokument* other = openThroughCommand(w, sample("iris.t"));
        QVERIFY(waitShown(other));
        presetAction(other, FormatType::C45)->trigger();
        guard = other;
        {
            BoxAnswer no(QStringLiteral("Nie"));
            // "Nie" closes without saving, so the test file is never written.
            other->close();
            QTRY_VERIFY(!guard);
            QCOMPARE(no.asked, 1);
        }
        QVERIFY(!QFile::exists(env_.path("iris.test")));
    }

    void unchangedOrUndoneDocumentsCloseWithoutAQuestion() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(d));
        presetAction(d, FormatType::Fsm)->trigger();
        // Undo returns the document to what its file holds, so no question is asked when it
        // closes.
        QVERIFY(runAndWait(d, [&] { w.action("Undo1")->trigger(); }));
        BoxAnswer watch(QStringLiteral("Anuluj"));
        QPointer<TDokument> guard(d);
        d->close();
        QTRY_VERIFY(!guard);
        QCOMPARE(watch.asked, 0);
    }

    void quittingAsksOnceForAPairAndCancelKeepsEverything() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        presetAction(train, FormatType::Fsm)->trigger();  // both documents change
        {
            BoxAnswer cancel(QStringLiteral("Anuluj"));
            // close() returns false when the question is answered "Anuluj", and both documents
            // stay open.
            QVERIFY(!w.close());
            QCOMPARE(cancel.asked, 1);
            // A single question names both files of the pair.
            QCOMPARE(cancel.text, QStringLiteral("Zapisać zmiany w pliku iris.data i w pliku iris.test?"));
        }
        QCOMPARE(w.documents().size(), std::size_t(2));
        {
            BoxAnswer no(QStringLiteral("Nie"));
            // "Nie" closes every document without saving.
            QVERIFY(w.close());
            QCOMPARE(no.asked, 1);
        }
        QVERIFY(w.documents().empty());
    }
};

QTEST_MAIN(HistoryTest)
#include "test_history.moc"
