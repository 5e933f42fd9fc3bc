// The help: F1 opens the page of the window it is pressed in; the pages exist, their links lead to pages
// and anchors that exist, and every command of the menus is described.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "UiTestSupport.h"
#include "ui/HelpDesk.h"
#include "ui/HelpWindow.h"
#include "ui/UnseenReportWindow.h"
#include "ui/mMorvel1.h"
#include "ui/mMorvel2.h"
#include "ui/mNoweDane.h"
#include "ui/mOprogramie.h"

namespace {

// What one help page yields once read through a QTextBrowser, the same widget class the help
// window shows pages in. The tests check titles, page text, anchor names and link targets against
// these fields.
struct Page {
    QString title;
    QString text;           // the plain text, blanks simplified
    QSet<QString> anchors;  // the names a link can point at
    QStringList links;      // every href
};

// Reads the named page from HelpDesk::folder(). Anchors come from two places, the block format's
// AnchorName property and each fragment's character format, because a name can sit on either.
// Links keep every non-empty href in document order, repeats included.
Page loadPage(const QString& name) {
    QTextBrowser browser;
    browser.setSearchPaths({HelpDesk::folder()});
    // The search paths set above let the browser resolve the page's relative references against
    // the help folder.
    browser.setSource(QUrl::fromLocalFile(QDir(HelpDesk::folder()).filePath(name)));
    Page page;
    page.title = browser.documentTitle();
    // simplified() turns every run of blanks and line breaks into a single space, so a menu
    // caption still matches when the HTML wraps it across lines.
    page.text = browser.document()->toPlainText().simplified();
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (const QString& anchor : block.blockFormat().property(QTextFormat::AnchorName).toStringList())
            page.anchors.insert(anchor);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& anchor : format.anchorNames()) page.anchors.insert(anchor);
            // A fragment whose format has no href is plain text, not a link, so it adds nothing.
            if (!format.anchorHref().isEmpty()) page.links << format.anchorHref();
        }
    }
    return page;
}

// Removes every '&' mnemonic marker and simplifies blanks, so an action text such as "&Zapisz" is
// searched in the page as "Zapisz".
QString caption(const QAction* a) {
    return a->text().remove('&').simplified();
}

// F1 pressed in `where` (a window of the program); the help window that opens.
HelpWindow* pressF1(TmMorvel& w, QWidget* where) {
    where->activateWindow();
    // The desk decides the page from the widget that gets the key. The result is null when no help
    // window exists or when it is hidden, so callers can simply QVERIFY it.
    QTest::keyClick(where, Qt::Key_F1);
    HelpWindow* help = w.desktop()->helpDesk()->window();
    return help && help->isVisible() ? help : nullptr;
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

  private slots:
    // Settings are cleared before each test, so every test starts from the defaults.
    void init() { env_.clearSettings(); }

    void f1InTheMainWindowOpensTheContents() {
        TmMorvel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.action("Contents1")->shortcut(), QKeySequence(Qt::Key_F1));
        QTest::keyClick(&w, Qt::Key_F1);
        HelpWindow* help = w.desktop()->helpDesk()->window();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->pageTitle(), QStringLiteral("Spis treści"));
        QCOMPARE(help->windowTitle(), QStringLiteral("Pomoc programu Morvel – Spis treści"));
        // Following a link, then back and forward as the toolbar does.
        help->showPage("type2.html");
        QCOMPARE(help->pageTitle(), QStringLiteral("Transformacja typ2"));
        help->browser()->backward();
        QCOMPARE(help->pageTitle(), QStringLiteral("Spis treści"));
        QTest::keyClick(help, Qt::Key_Escape);
        // QTRY waits for the close to take effect, until the desk no longer reports a help window.
        QTRY_VERIFY(!w.desktop()->helpDesk()->window());  // closed and gone
    }

    void f1InADialogOpensItsPage() {
        TmMorvel w;
        w.show();
        w.edits()->showOptions1();
        // F1 is pressed on a field inside the dialog, not on the dialog itself. The page must
        // still be the one for the dialog's window.
        HelpWindow* help = pressF1(w, w.edits()->options1()->startEdit());
        QVERIFY(help);
        QCOMPARE(help->pageTitle(), QStringLiteral("Transformacja typ1"));
        // The fragment is the anchor of the dialog's section within the type1 page. The scroll
        // check on the next line shows the browser moved there.
        QCOMPARE(help->browser()->source().fragment(), QStringLiteral("options"));
        QVERIFY(help->browser()->verticalScrollBar()->value() > 0);  // scrolled down to the dialog's part
        w.edits()->showOptions2();
        help = pressF1(w, w.edits()->options2()->szybko());
        QVERIFY(help);
        QCOMPARE(help->pageTitle(), QStringLiteral("Transformacja typ2"));
        // The second F1 reuses the window opened by the first, so the desk hands back the same
        // pointer.
        QCOMPARE(w.desktop()->helpDesk()->window(), help);  // one help window serves them all
        help->close();
    }

    void f1InAModalDialogOpensAUsableHelp() {
        TmMorvel w;
        w.show();
        QString title;
        bool childOfDialog = false;
        // Triggering New1 runs the dialog modally and blocks. A zero-delay timer fires inside the
        // dialog's own event loop, which is where F1 can be pressed. With no modal dialog present
        // the lambda returns at once, so title stays empty and the QCOMPARE below fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TNoweDane*>(QApplication::activeModalWidget());
            if (!dialog) return;
            HelpWindow* help = pressF1(w, dialog->edit(0));
            if (help) {
                title = help->pageTitle();
                childOfDialog = help->parentWidget() == dialog;  // so the dialog's modality does not block it
            }
            // Escape cancels the dialog, so trigger() returns. No document is opened, as the last
            // check shows.
            QTest::keyClick(dialog->edit(0), Qt::Key_Escape);
        });
        w.action("New1")->trigger();
        QCOMPARE(title, QStringLiteral("Nowe losowe dane"));
        QVERIFY(childOfDialog);
        QVERIFY(w.documents().empty());
    }

    void everyPageExistsAndEveryLinkLeadsSomewhere() {
        const QString folder = HelpDesk::folder();
        QVERIFY2(!folder.isEmpty(), "no help pages beside the program");
        const QStringList names = {
            "index.html",    "files.html", "layouts.html", "main-menu.html",       "document-menu.html",
            "type1.html",    "type2.html", "pca.html",     "standardization.html", "statistics.html",
            "new-data.html", "batch.html", "editing.html", "attributes.html"};
        QMap<QString, Page> pages;
        // Every HTML file in the folder is loaded, not only the listed ones, so links on unlisted
        // pages are checked too.
        for (const QString& name : QDir(folder).entryList({"*.html"})) pages[name] = loadPage(name);
        for (const QString& name : names) {
            QVERIFY2(pages.contains(name), qPrintable(name));
            QVERIFY2(!pages[name].title.isEmpty(), qPrintable(name));
        }
        // Named sections of the editing page that other pages and windows point at; each anchor
        // must exist.
        for (const char* anchor :
             {"cell-edit", "in-place", "blocks", "sort", "delete-copy", "clipboard", "paste", "search",
              "continuous", "class-column", "document-options", "undo"})
            QVERIFY2(pages["editing.html"].anchors.contains(anchor), anchor);
        QVERIFY(pages["layouts.html"].anchors.contains("format-dialog"));
        for (const char* anchor : {"panel", "chart", "status"})
            QVERIFY2(pages["attributes.html"].anchors.contains(anchor), anchor);
        for (auto it = pages.begin(); it != pages.end(); ++it) {
            for (const QString& link : it->links) {
                QVERIFY2(!link.contains("://"), qPrintable(it.key() + ": " + link));  // no web links
                // A link with no '#' is a whole file name with an empty anchor. "#undo" found on
                // editing.html leads to editing.html with anchor "undo". "type1.html#options"
                // leads to type1.html with anchor "options".
                const QString target = link.section('#', 0, 0).isEmpty() ? it.key() : link.section('#', 0, 0);
                const QString anchor = link.section('#', 1);
                QVERIFY2(pages.contains(target), qPrintable(it.key() + ": " + link));
                QVERIFY2(anchor.isEmpty() || pages[target].anchors.contains(anchor),
                         qPrintable(it.key() + ": " + link));
            }
        }
        // The pages that the windows name for F1.
        TmMorvel w;
        // The dialogs are built over references to these locals. Only their construction matters
        // here, so the values are arbitrary.
        Type1Mode mode = Type1Mode::ColumnNumbering;
        Type2Procedure procedure = Type2Procedure::Vectors;
        int start = 0;
        bool yes = true;
        UnseenPolicy unseen = UnseenPolicy::AsTransformed;
        std::array<int, 4> block = {100, 10, 5, 1};
        TMorvel1 options1(mode, start, unseen);
        TMorvel2 options2(procedure, yes, unseen);
        TNoweDane newData(block);
        TAboutBox about;
        UnseenReportWindow report(UnseenReport{"t.data", {}}, QStringLiteral("pliku uczącym"), unseen,
                                  nullptr);
        for (const QWidget* window :
             std::initializer_list<const QWidget*>{&w, &options1, &options2, &newData, &about, &report}) {
            // pageOf gives "page" or "page#anchor" for a window. It is split just as the links
            // are, and both parts must exist among the loaded pages.
            const QString page = HelpDesk::pageOf(window);
            const QString target = page.section('#', 0, 0), anchor = page.section('#', 1);
            QVERIFY2(pages.contains(target), qPrintable(page));
            QVERIFY2(anchor.isEmpty() || pages[target].anchors.contains(anchor), qPrintable(page));
        }
    }

    // A command that runs an operation the batch tool has too names that command, which the tool's help and
    // the help page of the batch tool list.
    void everyCommandOfTheBatchToolIsListed() {
        // The raw HTML is read rather than going through the browser, because the check below
        // looks for table-row markup.
        QFile page(QDir(HelpDesk::folder()).filePath("batch.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QProcess batch;
        // MORVEL_BATCH is the path of the batch executable, compiled into the test. Its --help
        // output is the usage text compared below.
        batch.start(QStringLiteral(MORVEL_BATCH), {"--help"});
        // The process gets 10 seconds to finish; if it does not, the test fails.
        QVERIFY(batch.waitForFinished(10000));
        const QString usage = QString::fromUtf8(batch.readAllStandardOutput());
        TmMorvel w;
        QStringList named;
        for (const QAction* a : w.findChildren<QAction*>()) {
            // Only actions carrying a batchCommand property are checked. All others are skipped.
            const QString command = a->property("batchCommand").toString();
            if (command.isEmpty()) continue;
            named << command;
            QVERIFY2(html.contains("<tr><td><code>" + command + "</code>"), qPrintable(command));
            // The pattern needs a usage line made of a newline, two spaces, the command, at least
            // one space and then a non-blank description. The command itself is inserted into the
            // regular expression as it stands.
            QVERIFY2(usage.contains(QRegularExpression("\\n  " + command + " +\\S")), qPrintable(command));
        }
        // These commands must actually be named by some action, so the loop above cannot pass
        // merely because no property was found.
        for (const char* command : {"type1", "type2", "pca", "delete", "copy", "paste", "random"})
            QVERIFY2(named.contains(command), command);
    }

    void everyCommandIsDescribed() {
        const Page mainMenu = loadPage("main-menu.html");
        TmMorvel w;
        // Each top-level menu of the bar is checked entry by entry. Separators and actions whose
        // object names start with "Recent" or "Window" are skipped.
        for (QAction* menu : w.menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (!a->isSeparator() && !a->objectName().startsWith("Recent") &&
                    !a->objectName().startsWith("Window"))
                    QVERIFY2(mainMenu.text.contains(caption(a)), qPrintable(caption(a)));
        const Page documentMenu = loadPage("document-menu.html");
        // A document is opened only because its grid owns the popup menu checked below.
        TDokument* document = openThroughCommand(w, sample("iris.d"));
        QVERIFY(waitShown(document));
        // A std::function, so the lambda can call itself on submenus at any depth.
        std::function<void(const QMenu*)> check = [&](const QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                QVERIFY2(documentMenu.text.contains(caption(a)), qPrintable(caption(a)));
                if (a->menu()) check(a->menu());
            }
        };
        check(document->grid()->popupMenu());
        w.close();
    }
};

QTEST_MAIN(HelpTest)
#include "test_help.moc"
