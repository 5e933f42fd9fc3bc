// Save, Save As, the format presets, the transformations and New, driven through the main window.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QStatusBar>

#include <QFileDialog>
#include "UiTestSupport.h"
#include "dataset/EditSteps.h"
#include "dataset/PairTransform.h"
#include "ui/mNoweDane.h"

// Each private slot is one Qt Test case. Each case builds its own main window, drives it through
// menu actions, keys or the file chooser, and then checks the files on disk, the document titles
// and the messages. The env_ member supplies scratch paths and the settings store that init wipes.
class FilesAndTransformsTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // The cells of two files, read by the dataset object, agree byte for byte.
    static bool sameCells(const QString& a, const QString& b) {
        // Both files go through the engine's own reader. QFile::encodeName turns each path into
        // the local file-system bytes that the std::string load expects.
        mApp x("a"), y("b");
        x.load(QFile::encodeName(a).toStdString());
        y.load(QFile::encodeName(b).toStdString());
        const mDane *s = x.getTable(), *t = y.getTable();
        // A table with no rows counts as a mismatch, even when both sides are empty. A save that
        // wrote nothing, or a file that failed to load, therefore cannot pass as equal.
        if (s->rows() != t->rows() || s->cols() != t->cols() || s->rows() == 0) return false;
        for (int r = 0; r < s->rows(); ++r)
            for (int c = 0; c < s->cols(); ++c)
                if (s->text(r, c) != t->text(r, c)) return false;
        return true;
    }

    // Fills the new-data dialog as a user would, once it is open.
    static void whenNewDialogOpens(const std::function<void(TNoweDane*)>& act) {
        // A zero-delay single shot runs the lambda from the event loop. That loop is the one
        // spinning inside the dialog's modal exec once the caller triggers New1, so this helper
        // has to be called before the trigger. QTRY_VERIFY polls until the active modal widget
        // really is the new-data dialog.
        QTimer::singleShot(0, [act] {
            QTRY_VERIFY(qobject_cast<TNoweDane*>(QApplication::activeModalWidget()));
            act(qobject_cast<TNoweDane*>(QApplication::activeModalWidget()));
        });
    }

    // Answers the Ctrl+Z question with the button of the given text, "Nie pytaj więcej" checked when asked
    // to, and keeps what the question said.
    class KeyQuestion {
      public:
        // The timer polls every 20 ms for any active modal message box. It records the box's text,
        // button labels and check box label, sets the check box to never_, and answers. Polling
        // stops when the object goes out of scope, so each block that declares one limits the
        // presses it answers.
        KeyQuestion(QString button, bool never = false) : button_(std::move(button)), never_(never) {
            timer_.setInterval(20);
            QObject::connect(&timer_, &QTimer::timeout, [this] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                // Counts every box handled while this object lives. The tests expect 0 when no
                // question should appear and 1 when exactly one should.
                ++asked;
                text = box->text();
                buttons.clear();
                for (QAbstractButton* b : box->buttons()) buttons << b->text();
                if (box->checkBox()) {
                    checkBox = box->checkBox()->text();
                    // The check box is set before the button is clicked, so the "Nie pytaj więcej"
                    // choice is already set when the answer closes the box.
                    box->checkBox()->setChecked(never_);
                }
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == button_) return b->click();
                box->reject();
            });
            timer_.start();
        }
        int asked = 0;
        QString text, checkBox;
        QStringList buttons;

      private:
        QString button_;
        bool never_;
        // The timer is a member, so its lifetime is the object's. The lambda captures this, which
        // is only valid while the object is alive.
        QTimer timer_;
    };

    // Ctrl+Z as the user presses it on the document.
    static void pressCtrlZ(TmMorvel& w, TDokument* d) {
        // The window is activated and the grid focused first, so the key click lands where a
        // user's press would.
        QApplication::setActiveWindow(&w);
        d->grid()->setFocus();
        QTest::keyClick(d->grid(), Qt::Key_Z, Qt::ControlModifier);
    }

    static void editCell(TDokument* d, const char* text) {
        // Records an edit of the first cell as a step in the document's history. The document is
        // then changed, and the next save has something new to write.
        d->recordChange(cellStep(*d->dataset(), 0, 0, text));
    }

  private slots:
    // Runs before every test case. Wiping the settings stops a "Nie pytaj więcej" answer or a
    // SavePath left by one case from affecting the next.
    void init() { env_.clearSettings(); }

    // Ctrl+Z saves, as "Zapisz" does; the first time in a run that it would write over a file it says so,
    // names undo's key and lets the user save, take the change back or cancel. The menu item never asks;
    // "Nie pytaj więcej" holds for later runs.
    void ctrlZAsksOnceBeforeWritingOverAFile() {
        // The path ends in a separator, so the save targets are simply out + name.
        const QString out = env_.path("ctrlz/");
        QDir().mkpath(out);
        {
            TmMorvel w;
            w.show();
            auto [train, test] = openPair(w, "iris.d", "iris.t");
            QVERIFY(train && test);
            QVERIFY(activate(w, train));
            // Points saving at the empty folder. Saving the training document also writes its test
            // partner.
            w.settings().SavePath = out;
            {
                KeyQuestion none(QStringLiteral("Anuluj"));
                pressCtrlZ(w, train);  // nothing there yet to write over: saved at once
                QTRY_VERIFY(QFile::exists(out + "iris.d") && QFile::exists(out + "iris.t"));
                QTRY_VERIFY(!train->isBusy() && !test->isBusy());
                QCOMPARE(none.asked, 0);
                // For a pair, the note names the folder and both file names, joined by "i".
                QCOMPARE(w.commandNote(), QStringLiteral("Zapis do folderu %1: iris.d i iris.t").arg(out));
            }
            // Both targets now exist with known contents. The next Ctrl+Z would write over them,
            // and an unchanged marker shows nothing was written.
            for (const char* name : {"iris.d", "iris.t"}) writeFile(out + name, "stary plik\n");
            editCell(train, "znak9");
            {
                KeyQuestion cancel(QStringLiteral("Anuluj"));
                pressCtrlZ(w, train);
                QCOMPARE(cancel.asked, 1);
                // The question has to name undo's key, both files of the pair, the target folder
                // and the key that was pressed.
                QVERIFY2(cancel.text.contains("Alt+Backspace") && cancel.text.contains("iris.d i iris.t") &&
                             cancel.text.contains(out) && cancel.text.contains("Ctrl+Z"),
                         qPrintable(cancel.text));
                // Sorted before comparing, because the order of a message box's buttons depends on
                // the platform style.
                cancel.buttons.sort();
                QCOMPARE(cancel.buttons, (QStringList{"Anuluj", "Cofnij zmianę", "Zapisz"}));
                QCOMPARE(cancel.checkBox, QStringLiteral("Nie pytaj więcej"));
            }
            // Gives a save that was wrongly started time to reach the disk before the contents are
            // checked.
            QTest::qWait(200);
            QCOMPARE(readAll(out + "iris.d"), QByteArray("stary plik\n"));  // cancelled: nothing written
            QVERIFY(train->isModified());
            {
                KeyQuestion undo(QStringLiteral("Cofnij zmianę"));
                pressCtrlZ(w, train);  // asked again: the user had not decided
                QCOMPARE(undo.asked, 1);
            }
            QTRY_VERIFY(!train->isBusy());
            // "Cofnij zmianę" undoes the edit instead of saving. The document is back to
            // unchanged, and the file keeps its marker.
            QVERIFY(!train->isModified());                                  // the change was taken back ...
            QCOMPARE(readAll(out + "iris.d"), QByteArray("stary plik\n"));  // ... and nothing written
            editCell(train, "znak8");
            {
                KeyQuestion again(QStringLiteral("Anuluj"));
                pressCtrlZ(w, train);  // answered once in this run: saves without a word
                QTRY_VERIFY(readAll(out + "iris.d").contains("znak8"));
                QCOMPARE(again.asked, 0);
            }
            QTRY_VERIFY(!train->isBusy() && !test->isBusy());
        }
        {
            // A second window stands for a new run. Settings persist between windows inside one
            // test case, because init only clears them when a case starts.
            TmMorvel w;  // a new run
            w.show();
            auto [train, test] = openPair(w, "iris.d", "iris.t");
            QVERIFY(train && test);
            QVERIFY(activate(w, train));
            w.settings().SavePath = out;
            KeyQuestion never(QStringLiteral("Zapisz"), true);
            w.action("Save1")->trigger();  // the menu item saves without asking
            // The file from the first run held "znak8". The freshly opened sample does not, so the
            // text disappearing shows the menu save wrote over the file.
            QTRY_VERIFY(!readAll(out + "iris.d").contains("znak8"));
            QTRY_VERIFY(!train->isBusy() && !test->isBusy());
            QCOMPARE(never.asked, 0);
            editCell(train, "znak7");
            pressCtrlZ(w, train);
            // The question comes back once in the new run. The answer checks "Nie pytaj więcej"
            // and saves.
            QCOMPARE(never.asked, 1);
            QTRY_VERIFY(readAll(out + "iris.d").contains("znak7"));
            QTRY_VERIFY(!train->isBusy() && !test->isBusy());
            // close() returns true only when the close was accepted.
            QVERIFY(w.close());
        }
        TmMorvel w;  // "Nie pytaj więcej" was kept in the settings
        // Read before any document is opened, straight from what the earlier windows left in the
        // settings.
        QVERIFY(!w.settings().CtrlZQuestion);
        w.show();
        TDokument* d = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(d));
        QVERIFY(activate(w, d));
        w.settings().SavePath = out;
        // Declared only so that any question, had one appeared, would be counted.
        KeyQuestion none(QStringLiteral("Anuluj"));
        editCell(d, "znak6");
        pressCtrlZ(w, d);
        QTRY_VERIFY(readAll(out + "iris.d").contains("znak6"));
        QCOMPARE(none.asked, 0);
        QTRY_VERIFY(!d->isBusy());
    }

    // The Save As dialog names the folder the file goes to.
    void saveAsDialogNamesTheFolder() {
        QDir().mkpath(env_.path("dest"));
        FileRequest request;
        request.save = true;
        request.title = QStringLiteral("Zapisz plik iris.d");
        request.proposedName = QStringLiteral("iris.d");
        request.filters = datasetFilters();
        request.folder = env_.path("dest");
        // The handler checks the folder label and the starting folder, then rejects.
        // chooseWithDialog must then report the request as not accepted.
        whenModalOpens<QFileDialog>([this](QFileDialog* dialog) {
            QCOMPARE(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Zapisz w folderze:"));
            // Both sides go through QDir absolute paths, so a difference in trailing separators or
            // relative form cannot fail the comparison.
            QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(env_.path("dest")).absolutePath());
            dialog->reject();
        });
        QVERIFY(!chooseWithDialog(request).accepted);
    }

    void saveWritesIntoTheSaveFolderAlsoThePartner() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        QDir().mkpath(env_.path("out"));
        w.settings().SavePath = env_.path("out");  // without its trailing separator
        activate(w, train);
        w.action("Save1")->trigger();
        QTRY_VERIFY(QFile::exists(env_.path("out/iris.d")) && QFile::exists(env_.path("out/iris.t")));
        QTRY_VERIFY(!train->isBusy() && !test->isBusy());
        // Reading both written files back through the engine shows that the save kept every cell
        // of the pair.
        QVERIFY(sameCells(env_.path("out/iris.d"), sample("iris.d")));
        QVERIFY(sameCells(env_.path("out/iris.t"), sample("iris.t")));
        // Save leaves SavePath exactly as set, adding no separator. Save As, by contrast, stores
        // the chosen folder with a trailing "/".
        QCOMPARE(w.settings().SavePath, env_.path("out"));
    }

    void saveOfAPairWritesNeitherFileWhenOneCannotBeWritten() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        // A directory sitting at the test file's target path makes writing that file fail.
        QDir().mkpath(env_.path("blocked/iris.t"));  // a folder where the test file would go
        w.settings().SavePath = env_.path("blocked");
        BoxWatcher boxes;
        activate(w, train);
        w.action("Save1")->trigger();
        // One error box is expected for the whole pair, not one per file.
        QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
        QTRY_VERIFY(!train->isBusy() && !test->isBusy());
        // The training file could have been written, but it was not. A pair is saved whole or not
        // at all.
        QVERIFY(!QFile::exists(env_.path("blocked/iris.d")));
        QVERIFY(QFileInfo(env_.path("blocked/iris.t")).isDir());
        QCOMPARE(QDir(env_.path("blocked")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{"iris.t"});  // nothing staged is left behind
    }

    void fileWithFewerVectorsThanAnnouncedIsShownWithAWarning() {
        // The header announces five rows while only two vector lines follow, so the reader meets
        // end of data early.
        writeFile(env_.path("short.d"), "//KNN klasa='-1' row='5' col='2' \r\n*1 2$\r\n*3 4$\r\n%*\r\n");
        TmMorvel w;
        w.show();
        BoxWatcher boxes;
        TDokument* d = openThroughCommand(w, env_.path("short.d"));
        QVERIFY(waitShown(d));
        // The two rows that were read are shown, not an empty document.
        QCOMPARE(d->model()->rowCount(), 2);
        QCOMPARE(boxes.titles, QStringList{"Ostrzeżenie"});
        QVERIFY(boxes.texts.value(0).contains(QStringLiteral("zapowiedziano: 5, wczytano: 2")));
        QVERIFY2(w.fileNote().startsWith(QStringLiteral("Ostrzeżenie: Plik ")), qPrintable(w.fileNote()));
        QVERIFY(w.fileNote().contains(QStringLiteral("zapowiedziano: 5, wczytano: 2")));
        // The note is the active document's: another file read without a word shows none.
        TDokument* other = openThroughCommand(w, sample("weather_nominal.data"));
        QVERIFY(waitShown(other));
        QVERIFY(w.fileNote().isEmpty());
        QVERIFY(activate(w, d));
        QVERIFY(w.fileNote().contains(QStringLiteral("wczytano: 2")));
        // Saves into the scratch root. The saved file is written without a shortfall, which is
        // what clears the note.
        w.settings().SavePath = env_.path("");
        w.files()->save();  // the table as read is saved; a file without warnings clears the note
        QTRY_VERIFY(w.fileNote().isEmpty());
    }

    // Lines of other lengths: the user is told in a box, the short ones show the missing mark.
    void raggedFileIsShownWithAWarningBox() {
        writeFile(env_.path("ragged.data"), "1,2,3,a\n4,5\n6,7,8,9,10,b\n");
        TmMorvel w;
        w.show();
        BoxWatcher boxes;
        TDokument* d = openThroughCommand(w, env_.path("ragged.data"));
        QVERIFY(waitShown(d));
        // The short second row is padded out to the four columns with "?" marks.
        QCOMPARE(rowTexts(d, 1), (QStringList{"4", "5", "?", "?"}));
        QCOMPARE(boxes.titles, QStringList{"Ostrzeżenie"});
        QVERIFY2(boxes.texts.value(0).contains(
                     QStringLiteral("Za krótkie: 1 (wiersz 2); za długie: 1 (wiersz 3)")),
                 qPrintable(boxes.texts.value(0)));
        QVERIFY(w.fileNote().contains(QStringLiteral("Za krótkie: 1")));
    }

    // A save that would not read back names the cell first: "Anuluj" writes nothing and the document stays
    // changed; "Zapisz mimo to" writes it.
    void saveThatWouldNotReadBackAsksFirst() {
        // The first cell of the second row is "#N/A". As a KNN vector it reads fine; after the
        // preset below it would not.
        writeFile(env_.path("na.d"), "//KNN klasa='-1' row='2' col='2' \r\n*1 a$\r\n*#N/A b$\r\n%*\r\n");
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, env_.path("na.d"));
        QVERIFY(waitShown(d));
        d->applyPreset(FormatType::C45);  // "#N/A" would start a comment line
        QTRY_VERIFY(!d->isBusy());
        QDir().mkpath(env_.path("asked"));
        w.settings().SavePath = env_.path("asked");
        {
            BoxAnswer answer(QStringLiteral("Anuluj"));
            w.files()->save();
            QTRY_COMPARE(answer.asked, 1);
            // The message counts rows and columns from 1. The cell at row index 1, column index 0
            // is reported as row 2, column 1.
            QCOMPARE(answer.text,
                     QStringLiteral("Komórka w wierszu 2, kolumnie 1 (\"#N/A\") nie odczyta się tak samo: "
                                    "czytnik pominie ten wiersz albo skończy na nim dane: zawiera "
                                    "znacznik \"#\".\n\nZapisać plik mimo to?"));
            QTRY_VERIFY(!d->isBusy());
            // Cancelling leaves the target folder empty and the document still changed.
            QVERIFY(QDir(env_.path("asked")).isEmpty());
            QVERIFY(d->isModified());
        }
        BoxAnswer answer(QStringLiteral("Zapisz mimo to"));
        w.files()->save();
        // After the C4.5 preset the document saves under the .data name, not .d.
        QTRY_VERIFY(QFile::exists(env_.path("asked/na.data")) && !d->isModified());
        // The written form is comma-separated with CRLF line ends and no header line, and it keeps
        // "#N/A" as it was.
        QCOMPARE(readAll(env_.path("asked/na.data")), QByteArray("1,a\r\n#N/A,b\r\n"));
        // After the forced save, the note keeps the warning that the file will not read back the
        // same.
        QVERIFY(w.fileNote().contains(QStringLiteral("nie odczyta się tak samo")));
    }

    // A file that cannot be read, or holds no data, leaves no document behind.
    void unreadableFilesLeaveNoDocument() {
        writeFile(env_.path("empty.d"), "");
        writeFile(env_.path("comments.d"), "// nothing but a comment\n");
        // The length is given explicitly because the data holds a zero byte, which would otherwise
        // end the literal. That makes 7 bytes in all, with a control-byte tail after a
        // valid-looking line.
        writeFile(env_.path("binary.d"), QByteArray("1,2\n\0\x01\x02", 7));
        TmMorvel w;
        w.show();
        // Each file gets its own watcher, so each pass expects exactly one error box.
        for (const char* name : {"empty.d", "comments.d", "binary.d"}) {
            BoxWatcher boxes;
            openThroughCommand(w, env_.path(name));
            QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
            QTRY_VERIFY2(w.documents().empty(), name);
            // The error text names the file that failed.
            QVERIFY(boxes.texts.value(0).contains(QString::fromLatin1(name)));
        }
        // No documents remain, so Save1 is disabled.
        QVERIFY(!w.action("Save1")->isEnabled());
    }

    void saveAsOfAPairRenamesBoth() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        activate(w, train);
        FileRequest seen;
        // The injected chooser replaces the dialog. It keeps the request it was given and returns
        // an accepted choice of new.d with filter index 1.
        w.setFileChooser([&](const FileRequest& r) {
            seen = r;
            return FileChoice{true, env_.path("new.d"), 1};
        });
        w.action("SaveAs1")->trigger();
        QVERIFY(seen.save);
        QVERIFY(seen.title.startsWith("Zapisz plik ") && seen.title.endsWith("iris.d"));
        // For a .d training document, the request proposes filter index 4.
        QCOMPARE(seen.filterIndex, 4);
        // The partner takes the chosen base name with its own suffix, so new.d brings new.t.
        QTRY_VERIFY(QFile::exists(env_.path("new.d")) && QFile::exists(env_.path("new.t")));
        QTRY_VERIFY(!train->isBusy() && !test->isBusy());
        QCOMPARE(train->windowTitle(), QStringLiteral("new.d"));
        QCOMPARE(test->windowTitle(), QStringLiteral("new.t"));
        QCOMPARE(QString::fromStdString(train->dataset()->fileName()), QStringLiteral("new.d"));
        QVERIFY(sameCells(env_.path("new.t"), sample("iris.t")));
        // Save As stores the chosen file's folder, with a trailing separator, as SavePath, and the
        // chosen filter index as PageIndex.
        QCOMPARE(w.settings().SavePath, env_.path("") + "/");
        QCOMPARE(w.settings().PageIndex, 1);
    }

    void saveAsNeverWritesBothDocumentsOfAPairIntoOneFile() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        activate(w, test);
        BoxWatcher boxes;
        // The test document is active. Renaming it to clash.d would give its training partner the
        // same name.
        w.setFileChooser([&](const FileRequest&) { return FileChoice{true, env_.path("clash.d"), 4}; });
        w.files()->saveAs();  // the training partner would become clash.d as well
        QTRY_VERIFY(QFile::exists(env_.path("clash.d")));
        QTRY_VERIFY(!test->isBusy() && !train->isBusy());
        QCOMPARE(boxes.titles, QStringList{"Błąd"});
        // The file that was written holds the test document's cells. The training side reports an
        // error and keeps its old title.
        QVERIFY(sameCells(env_.path("clash.d"), sample("iris.t")));
        QCOMPARE(train->windowTitle(), QStringLiteral("iris.d"));
    }

    // A preset while either document of the pair is busy changes neither and says why; save waits too.
    void busyDocumentsRefuseSaveAndPresets() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        activate(w, train);
        w.settings().SavePath = env_.path("");
        const FormatType trainFormat = train->dataset()->getOption().formatType;
        const FormatType testFormat = test->dataset()->getOption().formatType;
        BoxWatcher boxes;
        // Msg::Busy with a first argument of 0 puts the test partner into its busy state.
        test->handleMessage(Msg::Busy, 0, 0);  // the partner is busy
        w.files()->save();
        presetAction(train, FormatType::Fsm)->trigger();
        // Exactly one box appears, and it names the busy partner. The preset is refused for both
        // files of the pair.
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.titles, QStringList{"Uwaga"});
        QVERIFY2(boxes.texts[0].contains("iris.t") && boxes.texts[0].contains("zajęty") &&
                     boxes.texts[0].contains("w żadnym z plików pary"),
                 qPrintable(boxes.texts[0]));
        // Gives any save that was wrongly let through time to appear on disk before the files are
        // checked.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(env_.path("iris.d")) && !QFile::exists(env_.path("iris.t")));
        QCOMPARE(train->windowTitle(), QStringLiteral("iris.d"));  // neither document changed
        QCOMPARE(test->windowTitle(), QStringLiteral("iris.t"));
        QCOMPARE(train->dataset()->getOption().formatType, trainFormat);
        QCOMPARE(test->dataset()->getOption().formatType, testFormat);
        QVERIFY(!presetAction(train, FormatType::Fsm)->isChecked());
        // The refused preset recorded no undo step.
        QCOMPARE(train->history().nextUndo(), nullptr);
        // A preset on the busy document itself is refused with a message as well.
        presetAction(test, FormatType::C45)->trigger();
        QTRY_COMPARE(boxes.texts.size(), 2);
        QVERIFY(boxes.texts[1].startsWith(QStringLiteral("Ten dokument jest teraz zajęty")));
        QCOMPARE(test->dataset()->getOption().formatType, testFormat);
        // The same message with a first argument of 1 ends the busy state. After that, the save
        // writes both files.
        test->handleMessage(Msg::Busy, 1, 0);
        w.files()->save();
        QTRY_VERIFY(QFile::exists(env_.path("iris.d")) && QFile::exists(env_.path("iris.t")));
        QTRY_VERIFY(!train->isBusy() && !test->isBusy());
    }

    void saveAsOfASingleDocument() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.data"));
        QVERIFY(waitShown(d));
        // The chooser answers with filter index 2 for the single .data file.
        w.setFileChooser([&](const FileRequest&) { return FileChoice{true, env_.path("w.data"), 2}; });
        w.files()->saveAs();
        QTRY_VERIFY(QFile::exists(env_.path("w.data")));
        QTRY_VERIFY(!d->isBusy());
        QCOMPARE(d->windowTitle(), QStringLiteral("w.data"));
        QVERIFY(sameCells(env_.path("w.data"), sample("weather_nominal.data")));
    }

    void presetWithItsPartner() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "iris.d", "iris.t");
        QVERIFY(train && test);
        presetAction(train, FormatType::Fsm)->trigger();
        // The Fsm preset renames the pair to .data and .test. The trailing "*" marks each document
        // as changed and unsaved.
        QCOMPARE(train->windowTitle(), QStringLiteral("iris.data*"));
        QCOMPARE(test->windowTitle(), QStringLiteral("iris.test*"));
        QCOMPARE(train->dataset()->getOption().formatType, FormatType::Fsm);
        QCOMPARE(test->dataset()->getOption().formatType, FormatType::Fsm);
        QCOMPARE(train->dataset()->getOption().labelPos, LabelPosition::After);
        // The preset gives the two files different label positions: After for training, None for
        // test.
        QCOMPARE(test->dataset()->getOption().labelPos, LabelPosition::None);
        QVERIFY(presetAction(train, FormatType::Fsm)->isChecked() &&
                !presetAction(train, FormatType::Knn)->isChecked());
        QVERIFY(presetAction(test, FormatType::Fsm)->isChecked());
        // Presets apply directly, without opening a dialog on either document.
        QVERIFY(!train->dialogOpen() && !test->dialogOpen());
        // From the test side, C4.5 reaches the training document too.
        presetAction(test, FormatType::C45)->trigger();
        QCOMPARE(test->windowTitle(), QStringLiteral("iris.test*"));
        QCOMPARE(train->dataset()->getOption().formatType, FormatType::C45);
        QVERIFY(presetAction(train, FormatType::C45)->isChecked());
        // KNN back: the suffixes follow.
        presetAction(train, FormatType::Knn)->trigger();
        QCOMPARE(train->windowTitle(), QStringLiteral("iris.d*"));
        QCOMPARE(test->windowTitle(), QStringLiteral("iris.t*"));
        // Going back to KNN also turns the header line back on in the test document.
        QCOMPARE(test->dataset()->getOption().writeHeader, 1);
    }

    void presetWithoutPartnerAndPartnerMessageWithoutOne() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("contact-lenses.data"));
        QVERIFY(waitShown(d));
        presetAction(d, FormatType::Knn)->trigger();
        QCOMPARE(d->windowTitle(), QStringLiteral("contact-lenses.d*"));
        // The KNN preset sets the second format text to "*".
        QCOMPARE(d->dataset()->getFormatTexts()[1].view(), std::string_view("*"));
        // An unpaired document has no partner to pass the format to, so the window answers the
        // message with 0.
        QCOMPARE(sendMessage(&w, Msg::PartnerFormat, d->pairNumber(), 2 * int(FormatType::Knn)), 0L);
    }

    void type1OnASingleDocument() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.d"));
        QVERIFY(waitShown(d));
        w.settings().Typ1 = Type1Mode::ColumnNumbering;  // each column numbered on its own
        QSignalSpy status(w.statusBar(), &QStatusBar::messageChanged);
        // The old snapshot is handed to waitShown, so the wait is for the transformed grid and not
        // the one already shown.
        const GridSnapshot* before = d->model()->snapshot();
        w.action("Trans1")->trigger();
        QVERIFY(waitShown(d, before));
        // In the first row every column gets code 1. In the second row, columns whose value
        // differs from the first row get 2, while the third column, equal to the first row, keeps
        // 1.
        QCOMPARE(rowTexts(d, 0), (QStringList{"1", "1", "1", "1", "1"}));
        QCOMPARE(rowTexts(d, 1), (QStringList{"2", "2", "1", "2", "2"}));
        QStringList texts;
        // The spy kept every status message, so a progress text that was replaced later can still
        // be found.
        for (const auto& args : status) texts << args.at(0).toString();
        QVERIFY(texts.contains("Wykonuję proste zastępowanie danych"));
        // When the work is done, the status bar ends on the displayed-data message.
        QTRY_COMPARE(w.statusText(), QStringLiteral("Dane wyświetlone "));
    }

    void type1OnAPairGivesTheTestDocumentTheTrainingCodes() {
        TmMorvel w;
        w.show();
        auto [train, test] = openPair(w, "weather_nominal.d", "weather_nominal.t");
        QVERIFY(train && test);
        w.settings().Typ1 = Type1Mode::ColumnNumbering;
        activate(w, test);  // either document of the pair starts it
        const GridSnapshot* beforeTrain = train->model()->snapshot();
        const GridSnapshot* beforeTest = test->model()->snapshot();
        w.action("Trans1")->trigger();
        QVERIFY(waitShown(train, beforeTrain) && waitShown(test, beforeTest));
        QCOMPARE(rowTexts(train, 0), (QStringList{"1", "1", "1", "1", "1"}));
        // The test rows are coded with the training document's numbering. A value the training
        // data lacks gets the next code after training's, as in the 3 below.
        QCOMPARE(rowTexts(test, 0), (QStringList{"1", "1", "1", "2", "1"}));
        QCOMPARE(rowTexts(test, 1), (QStringList{"3", "1", "1", "2", "2"}));  // "overcast" is new
    }

    void type2OnAPairAndOnASingleDocument() {
        // What the engine gives for the same files.
        mApp training("t"), test("t");
        training.load(QFile::encodeName(sample("weather_nominal.d")).toStdString());
        test.load(QFile::encodeName(sample("weather_nominal.t")).toStdString());
        // The copy is taken before transformPair changes training, so the single-document case
        // starts from the untransformed table.
        mApp single(training);
        const TransformSettings s = TransformSettings::type2(Type2Procedure::Vectors, true);
        transformPair(training, test, s);
        transformDocument(single, s);

        TmMorvel w;
        w.show();
        auto [train, testDoc] = openPair(w, "weather_nominal.d", "weather_nominal.t");
        QVERIFY(train && testDoc);
        activate(w, train);
        const GridSnapshot* b1 = train->model()->snapshot();
        const GridSnapshot* b2 = testDoc->model()->snapshot();
        w.action("Trans2")->trigger();
        QVERIFY(waitShown(train, b1) && waitShown(testDoc, b2));
        // Cell-by-cell comparison of the grid's text against the engine's table, with the sizes
        // checked first.
        auto same = [](TDokument* d, const mApp& expected) {
            const mDane* t = expected.getTable();
            if (d->model()->rowCount() != t->rows() || d->model()->columnCount() != t->cols()) return false;
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->cols(); ++c)
                    if (cell(d, r, c).toStdString() != std::string(t->text(r, c))) return false;
            return true;
        };
        QVERIFY(train->model()->columnCount() > 5);  // one probability column per class
        QVERIFY(same(train, training));
        QVERIFY(same(testDoc, test));

        TDokument* alone = openThroughCommand(w, sample("weather_nominal.d"));
        QVERIFY(waitShown(alone));
        // The same file opened a second time comes up unpaired, which makes Trans2 take the
        // single-document path.
        QVERIFY(!alone->isPaired());
        activate(w, alone);
        const GridSnapshot* b3 = alone->model()->snapshot();
        w.action("Trans2")->trigger();
        QVERIFY(waitShown(alone, b3));
        QVERIFY(same(alone, single));
    }

    void transformationErrorIsShownAndTheDocumentEndsIdle() {
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.data"));
        QVERIFY(waitShown(d));
        // Replaces the loaded table with an empty one, so type1 finds no column to convert.
        d->dataset()->setTable(std::make_unique<mDane>());  // a table without cells
        BoxWatcher boxes;
        w.settings().Typ1 = Type1Mode::Binary;
        w.action("Trans1")->trigger();
        // Nothing to convert: said in the status bar, and the document ends idle.
        QTRY_COMPARE(w.statusText(),
                     QStringLiteral("Transformacja typ1 nie zmieniła żadnej kolumny; nie ma czego cofać"));
        QTRY_VERIFY(!d->isBusy());
        // Nothing changed, so no undo step was recorded.
        QCOMPARE(d->history().nextUndo(), nullptr);
    }

    void newDialogRules() {
        TmMorvel w;
        w.show();
        // Defaults: 100 x 10, letters a to e (at most a to d with the random count).
        whenNewDialogOpens([](TNoweDane* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Nowe losowe dane"));
            QCOMPARE(dialog->edit(0)->text(), QStringLiteral("100"));
            QCOMPARE(dialog->edit(1)->text(), QStringLiteral("10"));
            QCOMPARE(dialog->edit(2)->text(), QStringLiteral("5"));
            QVERIFY(dialog->randomCount()->isChecked());
            // Return accepts the dialog with its defaults.
            QTest::keyClick(dialog->edit(0), Qt::Key_Return);
        });
        w.action("New1")->trigger();
        QCOMPARE(w.documents().size(), std::size_t(1));
        TDokument* d = w.documents().back();
        QVERIFY(waitShown(d));
        // A document that has never been saved is titled NoName.data and marked as changed.
        QCOMPARE(d->windowTitle(), QStringLiteral("NoName.data*"));  // never saved
        QCOMPARE(d->model()->rowCount(), 100);
        QCOMPARE(d->model()->columnCount(), 10);
        // The class is the last of the ten columns.
        QCOMPARE(d->dataset()->getTable()->option.classCol, 9);
        for (int r = 0; r < 100; ++r)
            for (int c = 0; c < 10; ++c) QVERIFY(QStringLiteral("abcd").contains(cell(d, r, c)));

        // Zero or negative values become 10; the box cleared gives b values in every column.
        whenNewDialogOpens([](TNoweDane* dialog) {
            dialog->edit(0)->setText("0");
            dialog->edit(1)->setText("-3");
            dialog->edit(2)->setText("2");
            dialog->randomCount()->setChecked(false);
            // Return is pressed on the check box, so the dialog is accepted from a control other
            // than the edits.
            QTest::keyClick(dialog->randomCount(), Qt::Key_Return);
        });
        w.action("New1")->trigger();
        TDokument* e = w.documents().back();
        QVERIFY(e != d && waitShown(e));
        QCOMPARE(e->model()->rowCount(), 10);
        QCOMPARE(e->model()->columnCount(), 10);
        QCOMPARE(e->pairNumber(), 1);
        // With two letters and the random count off, only "a" and "b" can appear in the first row.
        for (int c = 0; c < 10; ++c) QVERIFY(QStringLiteral("ab").contains(cell(e, 0, c)));

        // A text that is not a number keeps the dialog open; Escape then makes no document.
        BoxWatcher boxes;
        whenNewDialogOpens([](TNoweDane* dialog) {
            dialog->edit(1)->setText("dużo");
            // "dużo" is not a number. The dialog shows an error and stays open, as the next line
            // checks.
            QTest::keyClick(dialog->edit(1), Qt::Key_Return);
            QTRY_VERIFY(QApplication::activeModalWidget() == dialog);
            QTest::keyClick(dialog->edit(1), Qt::Key_Escape);
        });
        w.action("New1")->trigger();
        // Escape cancelled, so no third document was made.
        QCOMPARE(w.documents().size(), std::size_t(2));
        QCOMPARE(boxes.titles, QStringList{"Błąd"});
    }
};

// QTEST_MAIN supplies a main that creates the application and runs each private slot in turn. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FilesAndTransformsTest)
#include "test_files_and_transforms.moc"
