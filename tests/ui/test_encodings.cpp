// The work of a document carried to other files: the values of a pair's test document that the training
// document lacks (shown, and handled as the options say), the encoding saved and applied, a pair
// standardized by the training document's figures, and the history written as a script of morvel-batch
// commands that gives the bytes of the desktop's Save.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QProcess>
#include <QTableWidget>

#include "EditingTestSupport.h"
#include "tasks/TextCodec.h"
#include "ui/EncodingCommands.h"
#include "ui/UnseenPolicyBox.h"
#include "ui/UnseenReportWindow.h"
#include "ui/mMorvel1.h"
#include "ui/mMorvel2.h"
#include "ui/mNoweDane.h"
#include "ui/mOpcjaKlasa.h"
#include "ui/mStandaryzacja.h"
#include "ui/mSzukanieUnit.h"

namespace {

// A training file and its test file, whose first two columns hold values the training file lacks.
const char* const kTraining =
    "//KNN klasa='-1' row='4' col='3'  Continous={0 0 0}\n//\n//\n"
    "*sunny hot no$\n*rainy mild yes$\n*sunny cool yes$\n*overcast hot no$\n";
const char* const kTest =
    "//KNN klasa='-1' row='3' col='3'  Continous={0 0 0}\n//\n//\n"
    "*foggy hot no$\n*sunny freezing yes$\n*foggy mild yes$\n";

std::size_t stepsDone(TDokument* d) {
    return d->history().replays().size();
}

// Waits until the document is idle with this many changes done.
bool settled(TDokument* d, std::size_t steps) {
    return QTest::qWaitFor([&] { return !d->isBusy() && stepsDone(d) == steps; }, 20000);
}

void clickCell(TDokument* d, int row, int col) {
    QTest::mouseClick(d->grid()->viewport(), Qt::LeftButton, {},
                      d->grid()->visualRect(d->model()->index(row, col)).center());
}

QStringList tableRow(QTableWidget* table, int row) {
    QStringList out;
    for (int c = 0; c < table->columnCount(); ++c) out << table->item(row, c)->text();
    return out;
}

// The chooser hands this file name to every dialog, and keeps what the dialogs asked.
struct Chooser {
    QString fileName;
    QList<FileRequest> requests;

    void install(TmMorvel& w) {
        w.setFileChooser([this](const FileRequest& r) {
            requests << r;
            return FileChoice{!fileName.isEmpty(), fileName, r.filterIndex};
        });
    }
};

UnseenReportWindow* reportWindow(TmMorvel& w) {
    return w.findChild<UnseenReportWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

// "Opcje  transformacji 1": the mode and the unseen policy clicked, then OK.
void chooseType1Options(TmMorvel& w, int mode, UnseenPolicy policy) {
    w.action("OptionTrans1")->trigger();
    TMorvel1* options = w.edits()->options1();
    QVERIFY(options && options->isVisible());
    QCOMPARE(unnamedOrUnreachable(options), QStringList());
    clickOption(options->mode(mode));
    clickOption(options->unseenBox()->button(policy));
    QTest::mouseClick(options->findChild<QPushButton*>("OK"), Qt::LeftButton);
    QVERIFY(!options->isVisible());
}

}  // namespace

class EncodingsTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // The pair's two files in the working folder, opened, the test document active.
    std::pair<TDokument*, TDokument*> openOwnPair(TmMorvel& w) {
        writeFile(env_.work("u.d"), kTraining);
        writeFile(env_.work("u.t"), kTest);
        TDokument* training = openThroughCommand(w, env_.work("u.d"));
        TDokument* test = openThroughCommand(w, env_.work("u.t"));
        if (!waitShown(training) || !waitShown(test)) return {nullptr, nullptr};
        w.area()->setActiveSubWindow(test);
        return {training, test};
    }

  private slots:
    void init() {
        env_.clearSettings();
        QGuiApplication::clipboard()->clear();
    }

    // The policy chosen in the options: the values become what the transformation writes, or the missing
    // mark, and a window lists them per column; or the test document's run fails with the value named and
    // the test document keeps its data. The choice is kept in the settings, and both options windows show it.
    void unseenValuesOfAPairAreReportedAndHandledAsChosen() {
        const struct {
            UnseenPolicy policy;
            QStringList testRows;  // after the run; empty: the run fails
            const char* became;
        } cases[] = {
            {UnseenPolicy::AsTransformed,
             {"Zle 1 1", "1 Zle 2", "Zle 2 2"},
             "tak, jak zapisuje je transformacja"},
            {UnseenPolicy::Missing, {"? 1 1", "1 ? 2", "? 2 2"}, "jako wartość brakującą"},
            {UnseenPolicy::Error, {}, nullptr},
        };
        for (const auto& c : cases) {
            TmMorvel w;
            w.show();
            auto [training, test] = openOwnPair(w);
            QVERIFY(training && test);
            chooseType1Options(w, 1, c.policy);  // each column numbered
            QCOMPARE(w.settings().Unseen, c.policy);
            w.action("OptionTrans2")->trigger();
            QVERIFY(w.edits()->options2()->unseenBox()->button(c.policy)->isChecked());
            QCOMPARE(unnamedOrUnreachable(w.edits()->options2()), QStringList());
            w.edits()->options2()->close();

            BoxWatcher boxes;
            w.area()->setActiveSubWindow(test);
            w.action("Trans1")->trigger();
            QVERIFY(settled(training, 1));
            if (c.testRows.isEmpty()) {
                QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
                QVERIFY2(boxes.texts[0].contains("„foggy”") || boxes.texts[0].contains("\"foggy\""),
                         qPrintable(boxes.texts[0]));
                QTRY_VERIFY(!test->isBusy());
                QCOMPARE(rowTexts(test, 0), (QStringList{"foggy", "hot", "no"}));
                QCOMPARE(rowTexts(test, 1), (QStringList{"sunny", "freezing", "yes"}));
                QVERIFY(!reportWindow(w));
                continue;
            }
            QVERIFY(settled(test, 1));
            for (int r = 0; r < 3; ++r) QCOMPARE(rowTexts(test, r).join(' '), c.testRows[r]);
            UnseenReportWindow* report = nullptr;
            QTRY_VERIFY((report = reportWindow(w)) && report->isVisible());
            QCOMPARE(report->windowTitle(), QStringLiteral("Wartości nieobecne w danych uczących"));
            QCOMPARE(report->heading()->text(),
                     QStringLiteral(
                         "Plik „u.t” ma wartości, których nie ma w pliku uczącym „u.d”.\nZapisano je %1.")
                         .arg(QString::fromUtf8(c.became)));
            QCOMPARE(report->table()->rowCount(), 2);
            QCOMPARE(tableRow(report->table(), 0), (QStringList{"1", "2", "1", "„foggy”"}));
            QCOMPARE(tableRow(report->table(), 1), (QStringList{"2", "1", "1", "„freezing”"}));
            QCOMPARE(unnamedControls(report), QStringList());
            QVERIFY(report->table()->focusPolicy() & Qt::TabFocus);
            QCOMPARE(w.commandNote(),
                     QStringLiteral("Wartości nieobecne w danych uczących w pliku u.t: komórek 3, kolumn 2"));
            QVERIFY(boxes.titles.isEmpty());
            QTest::keyClick(report, Qt::Key_Escape);
            QTRY_VERIFY(!reportWindow(w));
        }
        QCOMPARE(MorvelSettings::read().Unseen, UnseenPolicy::AsTransformed);  // not written before the end
        {
            TmMorvel w;
            chooseType1Options(w, 1, UnseenPolicy::Missing);
            w.settings().write();
        }
        QCOMPARE(MorvelSettings::read().Unseen, UnseenPolicy::Missing);
    }

    // The encoding of the pair's run, saved from the test document, is the batch tool's for the same run;
    // applied to a new file it encodes it as the pair run encoded its test file, in one step that undo takes
    // back, and names the values it never saw. What does not fit is refused, and nothing changes.
    void encodingSavedFromAPairIsAppliedToANewFileInOneStep() {
        TmMorvel w;
        w.show();
        auto [training, test] = openOwnPair(w);
        QVERIFY(training && test);
        chooseType1Options(w, 1, UnseenPolicy::Missing);
        Chooser chooser;
        chooser.install(w);

        // Nothing to save before a transformation.
        {
            BoxWatcher boxes;
            chooser.fileName = env_.work("k");
            w.action("SaveEncoding1")->trigger();
            QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
            QVERIFY(
                boxes.texts[0].startsWith("Dokument „u.t” nie ma zmiany, której kodowanie można zapisać."));
            QVERIFY(chooser.requests.isEmpty() && !QFile::exists(env_.work("k.menc")));
        }
        w.area()->setActiveSubWindow(test);
        w.action("Trans1")->trigger();
        QVERIFY(settled(training, 1) && settled(test, 1));
        QTRY_VERIFY(reportWindow(w));
        reportWindow(w)->close();
        w.area()->setActiveSubWindow(test);
        w.action("SaveEncoding1")->trigger();
        QCOMPARE(chooser.requests.size(), 1);
        QVERIFY(chooser.requests[0].save);
        QCOMPARE(chooser.requests[0].proposedName, QStringLiteral("u.menc"));
        QCOMPARE(chooser.requests[0].filters.first(), QStringLiteral("Kodowanie (*.menc)"));
        QCOMPARE(w.commandNote(), QStringLiteral("Kodowanie zapisane: %1").arg(env_.work("k.menc")));
        QProcess batch;
        batch.setWorkingDirectory(env_.work());
        batch.start(QStringLiteral(MORVEL_BATCH),
                    {"type1", "--mode", "1", "--unseen", "missing", "u.d", "u.t", "-o", "b.d", "-t", "b.t",
                     "--save-encoding", "b.menc"});
        QVERIFY(batch.waitForFinished(20000) && batch.exitCode() == 0);
        QCOMPARE(readAll(env_.work("k.menc")), readAll(env_.work("b.menc")));

        // A new file, encoded as the test document was.
        writeFile(env_.work("nowy.data"), "foggy,hot,no\nsunny,freezing,yes\nfoggy,mild,yes\n");
        TDokument* fresh = openActive(w, env_.work("nowy.data"));
        QVERIFY(fresh);
        chooser.install(w);  // in place of the Open command's
        chooser.fileName = env_.work("k.menc");
        w.action("ApplyEncoding1")->trigger();
        QVERIFY(settled(fresh, 1));
        QCOMPARE(chooser.requests.last().save, false);
        for (int r = 0; r < 3; ++r) QCOMPARE(rowTexts(fresh, r), rowTexts(test, r));
        QCOMPARE(QString::fromStdString(fresh->history().nextUndo()->name()),
                 QStringLiteral("Zastosowanie kodowania"));
        UnseenReportWindow* report = nullptr;
        QTRY_VERIFY(report = reportWindow(w));
        QVERIFY(report->heading()->text().startsWith(
            "Plik „nowy.data” ma wartości, których nie ma w kodowaniu „k.menc”.\nZapisano je jako wartość"));
        report->close();
        w.area()->setActiveSubWindow(fresh);
        w.action("Undo1")->trigger();
        QVERIFY(settled(fresh, 0));
        QTRY_COMPARE(rowTexts(fresh, 0), (QStringList{"foggy", "hot", "no"}));

        // Refused with the reason: a file of another width, a file that is not an encoding; the active
        // document keeps its data and gets no step.
        const struct {
            const char* file;
            QByteArray bytes;  // empty: the encoding saved above
            const char* reason;
        } refusals[] = {
            {"k.menc", {}, "kolumn"},
            {"zly.menc", "morvel-encoding\t1\nkind\ttype1\n", "Plik kodowania"},
        };
        writeFile(env_.work("waski.data"), "a,b\nc,d\n");
        TDokument* narrow = openActive(w, env_.work("waski.data"));
        QVERIFY(narrow);
        chooser.install(w);
        for (const auto& r : refusals) {
            BoxWatcher boxes;
            if (!r.bytes.isEmpty()) writeFile(env_.work(r.file), r.bytes);
            chooser.fileName = env_.work(r.file);
            w.area()->setActiveSubWindow(narrow);
            w.action("ApplyEncoding1")->trigger();
            QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
            QVERIFY2(boxes.texts[0].contains(QString::fromUtf8(r.reason)), qPrintable(boxes.texts[0]));
            QVERIFY(settled(narrow, 0));
            QCOMPARE(rowTexts(narrow, 0), (QStringList{"a", "b"}));
        }
    }

    // "Na parze": both documents divided by the training document's largest values, one change that undo
    // takes back on both; offered on a document of a pair only.
    void standardizationOfAPairByTheTrainingFigures() {
        TmMorvel w;
        w.show();
        writeFile(env_.work("s.d"), "2,10,a\n4,5,b\n8,20,a\n");
        writeFile(env_.work("s.t"), "4,40,a\n16,5,b\n");
        TDokument* training = openThroughCommand(w, env_.work("s.d"));
        TDokument* test = openThroughCommand(w, env_.work("s.t"));
        QVERIFY(waitShown(training) && waitShown(test));
        w.area()->setActiveSubWindow(test);
        whenModalOpens<TStandaryzacjaForm>([](TStandaryzacjaForm* form) {
            QVERIFY(form->pairBox());
            QCOMPARE(form->pairBox()->text(), QStringLiteral("Na parze (wartości z pliku uczącego)"));
            QVERIFY(!form->pairBox()->isChecked());
            QCOMPARE(unnamedOrUnreachable(form), QStringList());
            clickOption(form->pairBox());
            QTest::keyClick(form->kEdit(), Qt::Key_Return);
        });
        test->popupAction("Standaryzacja1")->trigger();
        QVERIFY(settled(training, 1) && settled(test, 1));
        QTRY_COMPARE(rowTexts(test, 1), (QStringList{"2", "0.25", "b"}));
        QCOMPARE(rowTexts(test, 0), (QStringList{"0.5", "2", "a"}));
        QCOMPARE(rowTexts(training, 2), (QStringList{"1", "1", "a"}));
        QCOMPARE(rowTexts(training, 0), (QStringList{"0.25", "0.5", "a"}));
        QVERIFY(test->history().nextUndo()->link() != 0);
        QCOMPARE(test->history().nextUndo()->link(), training->history().nextUndo()->link());
        QTRY_COMPARE(w.commandNote(),
                     QStringLiteral("Oba pliki pary podzielone przez wartości z pliku uczącego s.d"));
        // Its figures, saved from the test document, are those of the batch tool's run on the pair.
        Chooser chooser;
        chooser.fileName = env_.work("s.menc");
        chooser.install(w);
        w.area()->setActiveSubWindow(test);
        w.action("SaveEncoding1")->trigger();
        QProcess batch;
        batch.setWorkingDirectory(env_.work());
        batch.start(QStringLiteral(MORVEL_BATCH),
                    {"standardize", "s.d", "s.t", "-o", "b.d", "-t", "b.t", "--save-encoding", "b.menc"});
        QVERIFY(batch.waitForFinished(20000) && batch.exitCode() == 0);
        QCOMPARE(readAll(env_.work("s.menc")), readAll(env_.work("b.menc")));
        w.area()->setActiveSubWindow(test);
        w.action("Undo1")->trigger();
        QVERIFY(settled(training, 0) && settled(test, 0));
        QTRY_COMPARE(rowTexts(test, 0), (QStringList{"4", "40", "a"}));
        QTRY_COMPARE(rowTexts(training, 0), (QStringList{"2", "10", "a"}));

        // A document alone: not offered, and the standardization is its own.
        writeFile(env_.work("sam.data"), "2,10,a\n4,5,b\n");
        TDokument* alone = openActive(w, env_.work("sam.data"));
        QVERIFY(alone);
        bool offered = true;
        whenModalOpens<TStandaryzacjaForm>([&](TStandaryzacjaForm* form) {
            offered = form->pairBox() != nullptr;
            QTest::keyClick(form->kEdit(), Qt::Key_Return);
        });
        alone->popupAction("Standaryzacja1")->trigger();
        QVERIFY(!offered);
        QVERIFY(settled(alone, 1));
        QCOMPARE(alone->history().nextUndo()->link(), std::uint64_t(0));
    }

    // Ten changes made through the windows (one more taken back), the history saved as a script, the file
    // saved: the script run on the opened file gives the saved bytes.
    void historyScriptOfTenDesktopStepsGivesTheBytesOfSave() {
        TmMorvel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString opened = env_.work("pogoda.data");
        writeFile(opened, readAll(sample("weather_nominal.data")));
        TDokument* d = openActive(w, opened);
        QVERIFY(d);
        std::size_t steps = 0;
        auto done = [&] { return settled(d, ++steps); };
        auto focus = [&] {
            QApplication::setActiveWindow(&w);
            w.area()->setActiveSubWindow(d);
            d->grid()->setFocus();
        };

        // 1. An edit in place.
        clickCell(d, 0, 0);
        QTest::keyClicks(d->grid(), "mglisto");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(done());
        // 2. The rows sorted by the second column.
        clickCell(d, 0, 1);
        w.action("SortUp1")->trigger();
        QVERIFY(done());
        // 3. A block cleared.
        focus();
        dragOnGrid(d, 1, 0, 2, 1);
        QTest::keyClick(d->grid(), Qt::Key_Delete);
        QVERIFY(done());
        // 4. A block pasted from the clipboard, its texts with a quote and a blank.
        QGuiApplication::clipboard()->setText(QStringLiteral("it's\tbez chmur\r\n"));
        focus();
        clickCell(d, 4, 1);
        QTest::keyClick(d->grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(done());
        // 5. A replacement in every column.
        whenModalOpens<TWyszukajForm>([](TWyszukajForm* form) {
            clickOption(form->replaceButton());
            form->searchEdit()->setText("sunny");
            form->replaceEdit()->setText("$HOME `x`");
            QTest::mouseClick(form->okButton(), Qt::LeftButton);
        });
        d->popupAction("Wysz0")->trigger();
        QVERIFY(done());
        // 6. The class column and the missing mark.
        whenModalOpens<TKlasa>([](TKlasa* dialog) {
            dialog->columnEdit()->setText("4");
            dialog->markEdit()->setText("-");
            QTest::keyClick(dialog->markEdit(), Qt::Key_Return);
        });
        d->popupAction("Klasa1")->trigger();
        QVERIFY(done());
        // 7. The KNN format.
        d->popupAction("Format2")->trigger();
        QVERIFY(done());
        // 8. The type-1 transformation, each column numbered.
        chooseType1Options(w, 1, UnseenPolicy::AsTransformed);
        w.area()->setActiveSubWindow(d);
        w.action("Trans1")->trigger();
        QVERIFY(done());
        // 9. Standardization by the largest values.
        whenModalOpens<TStandaryzacjaForm>([](TStandaryzacjaForm* form) {
            QVERIFY(!form->pairBox());
            QTest::keyClick(form->kEdit(), Qt::Key_Return);
        });
        d->popupAction("Standaryzacja1")->trigger();
        QVERIFY(done());
        // 10. An edit in place with F2.
        focus();
        clickCell(d, 2, 2);
        QTest::keyClick(d->grid(), Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(done());
        // A change taken back is not in the script.
        clickCell(d, 0, 3);
        w.action("SortDown1")->trigger();
        QVERIFY(done());
        w.area()->setActiveSubWindow(d);
        w.action("Undo1")->trigger();
        QVERIFY(settled(d, --steps));
        QCOMPARE(steps, std::size_t(10));

        Chooser chooser;
        chooser.install(w);
        chooser.fileName = env_.work("historia");
        w.area()->setActiveSubWindow(d);
        w.action("SaveScript1")->trigger();
        QCOMPARE(chooser.requests.size(), 1);
        QCOMPARE(chooser.requests[0].filters.first(), QStringLiteral("Skrypt powłoki (*.sh)"));
        const QString script = env_.work("historia.sh");
        QCOMPARE(w.commandNote(), QStringLiteral("Skrypt zapisany: %1").arg(script));
        QVERIFY(QFileInfo(script).isExecutable());
        const QString text = QString::fromUtf8(readAll(script));
        QVERIFY(text.startsWith("#!/bin/sh\n"));
        QVERIFY2(text.contains("\n# Krok 10: ") && !text.contains("\n# Krok 11: "), qPrintable(text));

        chooser.fileName = env_.work("pulpit.data");
        w.action("SaveAs1")->trigger();
        QTRY_VERIFY(!d->isModified() && !d->isBusy());
        QProcess sh;
        sh.setWorkingDirectory(env_.work());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MORVEL_BATCH", QStringLiteral(MORVEL_BATCH));
        sh.setProcessEnvironment(environment);
        sh.start("sh", {script, "skrypt.data"});
        QVERIFY(sh.waitForFinished(60000));
        QVERIFY2(sh.exitCode() == 0, sh.readAllStandardError().constData());
        const QByteArray saved = readAll(env_.work("pulpit.data"));
        QVERIFY(!saved.isEmpty());
        QCOMPARE(readAll(env_.work("skrypt.data")), saved);
        QCOMPARE(readAll(opened), readAll(sample("weather_nominal.data")));  // the opened file as it was
    }

    // What cannot be replayed is named, and nothing is written; a document never read from a file has
    // nothing to start from.
    void historyThatCannotBeAScriptIsRefusedWithItsReason() {
        TmMorvel w;
        w.show();
        Chooser chooser;
        chooser.fileName = env_.work("nic.sh");
        whenModalOpens<TNoweDane>(
            [](TNoweDane* dialog) { QTest::keyClick(dialog->edit(0), Qt::Key_Return); });
        w.action("New1")->trigger();
        QCOMPARE(w.documents().size(), std::size_t(1));
        QVERIFY(waitShown(w.documents().back()));
        chooser.install(w);
        BoxWatcher boxes;
        w.action("SaveScript1")->trigger();
        QTRY_COMPARE(boxes.titles, QStringList{"Uwaga"});
        QVERIFY2(boxes.texts[0].startsWith("Dokument nie został odczytany z pliku"),
                 qPrintable(boxes.texts[0]));
        QVERIFY(chooser.requests.isEmpty() && !QFile::exists(env_.work("nic.sh")));
    }
};

QTEST_MAIN(EncodingsTest)
#include "test_encodings.moc"
