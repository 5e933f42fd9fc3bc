// The program on the desktop: the about box, Qt's texts in Polish, files from the command line and from a
// drop, the recent files, the window list and the remembered window place.
#include <unistd.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include "UiTestSupport.h"
#include "ui/RecentFiles.h"
#include "ui/WindowList.h"
#include "ui/mOprogramie.h"

namespace {

// Runs `look` on the modal dialog that `start` opens, then closes it with `closeKey`; true when the dialog
// appeared and closed.
template <typename Dialog, typename Look>
bool withModal(const std::function<void()>& start, Look look, Qt::Key closeKey = Qt::Key_Escape) {
    // Captured by reference and set inside the timer callback, which runs in the dialog's own
    // event loop while start() is still blocked.
    bool seen = false;
    // A zero-delay timer fires only once an event loop runs, and here that is the modal loop that
    // start() enters. The lookup therefore finds the dialog already shown; done directly, it would
    // run before the dialog exists.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        look(dialog);
        QTest::keyClick(dialog, closeKey);
    });
    // When start() opens a modal dialog it returns only after the dialog has closed, so by then
    // `seen` is already set.
    start();
    // True only when the dialog was found and no modal widget remains. If the dialog ignores
    // `closeKey`, it stays modal and the result is false.
    return seen && !QApplication::activeModalWidget();
}

qulonglong kilobytesIn(const QString& line) {
    // Takes the digits before the two spaces and "kB" at the end of the line: "Pamięć RAM:
    // 16000000  kB" gives 16000000. A line without that ending gives 0, which then fails the range
    // checks below.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(":\\s(\\d+)  kB$")).match(line);
    return m.hasMatch() ? m.captured(1).toULongLong() : 0;
}

// Turns a menu into its item texts, with "-" for each separator, so a whole menu can be checked
// with one comparison.
QStringList menuTexts(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

  private slots:
    // QtTest calls init before every test slot, so each test starts from the settings state that
    // clearSettings leaves.
    void init() { env_.clearSettings(); }

    void aboutBoxReportsThisMachine() {
        TmMorvel w;
        w.show();
        QVERIFY(w.action("About1"));
        QCOMPARE(w.action("About1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QMap<QString, QString> lines;
        QString title;
        QSize picture;
        // The box is read from inside its own event loop, and the values are copied to locals
        // because the checks run only after it has closed.
        const bool closed = withModal<TAboutBox>(
            [&] { w.action("About1")->trigger(); },
            [&](TAboutBox* box) {
                title = box->windowTitle();
                for (const char* name : {"ProductName", "Version", "Ram0", "Ram1", "CPU", "System"})
                    lines[name] = box->line(name)->text();
                picture = box->line("ProgramIcon")->pixmap().size();
            });
        QVERIFY(closed);  // Escape closes it
        QCOMPARE(title, QStringLiteral("O programie"));
        QCOMPARE(picture, QSize(85, 85));
        QCOMPARE(lines["ProductName"], QStringLiteral("Nazwa programu: Morvel"));
        QCOMPARE(lines["Version"], QStringLiteral("Wersja: 1.0"));
        QVERIFY2(lines["Ram0"].startsWith("Pamięć RAM: "), qPrintable(lines["Ram0"]));
        QVERIFY2(lines["Ram1"].startsWith("Wolna pamięć: "), qPrintable(lines["Ram1"]));
        // Truthful: the total agrees with the page count of the machine, the free part lies below it.
        const qulonglong total = kilobytesIn(lines["Ram0"]);
        // Physical pages times page size gives bytes, and the shift by 10 gives kilobytes:
        // 4,000,000 pages of 4096 bytes give 16,000,000 kB.
        const qulonglong pages =
            qulonglong(sysconf(_SC_PHYS_PAGES)) * qulonglong(sysconf(_SC_PAGESIZE)) >> 10;
        // Accepts a total above 95% and up to 105% of that figure. Dividing by 100 first
        // truncates: with pages = 16,000,000 the window is (15,200,000, 16,800,000].
        QVERIFY2(total > pages / 100 * 95 && total <= pages / 100 * 105, qPrintable(lines["Ram0"]));
        const qulonglong free = kilobytesIn(lines["Ram1"]);
        QVERIFY(free > 0 && free <= total);
#if defined(__x86_64__) || defined(__i386__)
        // On x86 the CPU line must end with a bracketed CPUID tag of four uppercase hex digits. On
        // other targets only the bare label is expected.
        QVERIFY2(QRegularExpression(QStringLiteral("^CPU: .*\\[CPUID [0-9A-F]{4}\\]$"))
                     .match(lines["CPU"])
                     .hasMatch(),
                 qPrintable(lines["CPU"]));
#else
        QCOMPARE(lines["CPU"], QStringLiteral("CPU: "));
#endif
        // The kernel version must match what QSysInfo reports for the running machine, followed by
        // " (".
        QVERIFY2(lines["System"].startsWith(QStringLiteral("System: Linux Wersja ") +
                                            QSysInfo::kernelVersion() + QStringLiteral(" (")),
                 qPrintable(lines["System"]));
        // Enter closes it too.
        QVERIFY(
            withModal<TAboutBox>([&] { w.action("About1")->trigger(); }, [](TAboutBox*) {}, Qt::Key_Return));
    }

    void qtTextsArePolish() {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
        // remove('&') drops the mnemonic marker, so a text such as "&Tak" compares equal to "Tak".
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Tak"));
        QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Nie"));
        // The sub-window menu of a document and the file dialog's overwrite question.
        QMdiSubWindow sub;
        // The system menu of a bare sub-window must have no English Restore or Close and exactly
        // one Polish close item.
        const QStringList system = menuTexts(sub.systemMenu());
        QVERIFY2(!system.filter("Restore").size() && !system.filter("Close").size(),
                 qPrintable(system.join('|')));
        QVERIFY2(system.filter("Zamknij").size() == 1, qPrintable(system.join('|')));
        const char* replace = "%1 already exists.\nDo you want to replace it?";
        // Checks only that a translation is loaded for the overwrite question: translate returns
        // the source text unchanged when none is found.
        QVERIFY(QCoreApplication::translate("QFileDialog", replace) != QString::fromLatin1(replace));
    }

    void commandLineOpensAPair() {
        QFile::copy(sample("iris.d"), env_.work("iris.d"));
        QFile::copy(sample("iris.t"), env_.work("iris.t"));
        TmMorvel w;
        w.show();
        // The files were copied into the working folder above, so the bare names resolve there.
        w.files()->openFiles({"iris.d", "iris.t"});  // relative to the working folder, as a shell gives them
        QCOMPARE(w.documents().size(), std::size_t(2));
        TDokument* training = w.documents()[0];
        TDokument* test = w.documents()[1];
        QVERIFY(waitShown(training) && waitShown(test));
        QVERIFY(training->isPaired() && test->isPaired());
        QVERIFY(test->isTest() && !training->isTest());
        QCOMPARE(test->pairNumber(), training->pairNumber());
        QCOMPARE(test->windowTitle(), QStringLiteral("iris.t"));
        QCOMPARE(cell(training, 0, 4), QStringLiteral("Iris-setosa"));
        QCOMPARE(w.settings().LoadPath, env_.work());  // as Open: the folder of the file
        // A name that is no file: a "Błąd" box names it, nothing opens.
        BoxWatcher boxes;
        w.files()->openFiles({"nosuch.d"});
        // QTRY_COMPARE keeps processing events until the box is recorded or the timeout passes.
        QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
        QCOMPARE(boxes.texts, QStringList{"Nie znaleziono pliku:\nnosuch.d"});
        QCOMPARE(w.documents().size(), std::size_t(2));
        w.close();
    }

    void droppedFilesOpen() {
        TmMorvel w;
        w.show();
        QMimeData text;
        text.setText("iris.d");
        // A drag that carries only text, even if it reads like a file name, must be refused.
        QDragEnterEvent plain(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &plain);
        QVERIFY(!plain.isAccepted());  // only local files are taken
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(sample("weather_nominal.d")),
                       QUrl::fromLocalFile(sample("weather_nominal.t"))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
        QVERIFY(drop.isAccepted());
        // The documents open after the drop event has returned, so the count is polled.
        QTRY_COMPARE(w.documents().size(), std::size_t(2));
        QVERIFY(waitShown(w.documents()[1]));
        QVERIFY(w.documents()[0]->isPaired() && w.documents()[1]->isTest());
        w.close();
    }

    void recentFilesInTheFileMenu() {
        QFile::copy(sample("contact-lenses.d"), env_.work("lenses.d"));
        {
            TmMorvel w;
            w.show();
            TDokument* first = openThroughCommand(w, sample("iris.d"));
            TDokument* second = openThroughCommand(w, env_.work("lenses.d"));
            QVERIFY(waitShown(first) && waitShown(second));
            // Newest first: lenses.d was opened last.
            QCOMPARE(w.desktop()->recentFiles()->files(),
                     (QStringList{env_.work("lenses.d"), sample("iris.d")}));
            const QStringList items = menuTexts(w.menuBar()->actions()[0]->menu());
            // mid(5) skips the first five File menu items and compares the tail. Recent entries
            // show the file name only, with &1 and &2 accelerators, between two separators.
            QCOMPARE(items.mid(5), (QStringList{"-", "&1 lenses.d", "&2 iris.d", "-", "&Koniec"}));
            w.close();
        }
        // A new run shows the stored list; an item opens its file; a vanished file is reported and dropped.
        TmMorvel again;
        again.show();
        // The first window was destroyed at the end of its block, so this list comes from the
        // stored settings.
        QCOMPARE(again.desktop()->recentFiles()->files().size(), 2);
        // Index 1 is iris.d, the older of the two entries.
        again.desktop()->recentFiles()->items()[1]->trigger();
        QCOMPARE(again.documents().size(), std::size_t(1));
        QVERIFY(waitShown(again.documents()[0]));
        QCOMPARE(again.documents()[0]->windowTitle(), QStringLiteral("iris.d"));
        QCOMPARE(again.desktop()->recentFiles()->files().first(), sample("iris.d"));  // moved to the top
        QVERIFY(QFile::remove(env_.work("lenses.d")));
        BoxWatcher boxes;
        // After the move, index 1 is lenses.d, which was just deleted.
        again.desktop()->recentFiles()->items()[1]->trigger();
        QTRY_COMPARE(boxes.titles, QStringList{"Błąd"});
        QCOMPARE(again.desktop()->recentFiles()->files(), QStringList{sample("iris.d")});
        // The shortened list is also written back to the settings store, not just held in the
        // menu.
        QCOMPARE(settingsStore().value("RecentFiles").toStringList(), QStringList{sample("iris.d")});
        again.close();
    }

    void windowMenuListsTheDocuments() {
        TmMorvel w;
        w.show();
        TDokument* iris = openThroughCommand(w, sample("iris.d"));
        TDokument* weather = openThroughCommand(w, sample("weather_nominal.d"));
        QVERIFY(waitShown(iris) && waitShown(weather));
        // The menu is popped up and awaited before its items are read.
        w.windowMenu()->popup(QPoint(10, 10));
        QTRY_VERIFY(w.windowMenu()->isVisible());
        const auto& items = w.desktop()->windowList()->items();
        QCOMPARE(items.size(), std::size_t(3));  // separator and two documents
        QCOMPARE(items[1]->text(), QStringLiteral("&1 iris.d"));
        QCOMPARE(items[2]->text(), QStringLiteral("&2 weather_nominal.d"));
        // The checked item marks the active document, which is the one opened last.
        QVERIFY(items[2]->isChecked() && !items[1]->isChecked());
        items[1]->trigger();
        w.windowMenu()->hide();
        // The cast gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(w.area()->activeSubWindow(), static_cast<QMdiSubWindow*>(iris));
        w.close();
    }

    void mainWindowRemembersItsPlace() {
        {
            TmMorvel w;
            // The size before show with cleared settings is the first-start default.
            QCOMPARE(w.size(), QSize(749, 427));  // first start
            w.show();
            w.resize(900, 640);
            // The window system may apply the resize later, so it is polled.
            QTRY_COMPARE(w.size(), QSize(900, 640));
            // close() must succeed for the size to be kept for the next window.
            QVERIFY(w.close());
        }
        TmMorvel again;
        again.show();
        QCOMPARE(again.size(), QSize(900, 640));
    }
};

// QTEST_MAIN builds the main function that creates the application and runs each private slot in
// declaration order.
QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
