/*
 * A help browser window: a QTextBrowser that resolves pages against the help folder, a toolbar for
 * back, forward and the contents, and a title that follows the page shown. showPage turns a page
 * name with an optional anchor into a local file URL, and each change of source retitles the
 * window. Escape closes it, and closing deletes it.
 */
#include "ui/HelpWindow.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "ui/ProgramIcon.h"

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QMainWindow(parent, Qt::Window), folder_(folder) {
    setObjectName("HelpWindow");
    // Closing deletes the window, so any holder must watch for that, as HelpDesk's QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
    resize(820, 620);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    browser_->setAccessibleName(QStringLiteral("Treść pomocy"));
    // Links are followed inside the browser; none is handed to an external browser.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    browser_->setSearchPaths({folder_});
    setCentralWidget(browser_);
    buildToolBar();
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::titleChanged);
    setWindowTitle(QStringLiteral("Pomoc programu Morvel"));
    setAccessibleName(windowTitle());
}

void HelpWindow::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Nawigacja"));
    bar->setObjectName("HelpToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Makes a toolbar action whose tooltip shows the caption followed by the shortcut in brackets,
    // in the platform's native text.
    const auto add = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon,
                         const QKeySequence& key, auto slot) {
        auto* a = bar->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setToolTip(caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* back = add("HelpBack", QStringLiteral("Wstecz"), QStyle::SP_ArrowBack,
                        QKeySequence(Qt::ALT | Qt::Key_Left), [this] { browser_->backward(); });
    QAction* forward = add("HelpForward", QStringLiteral("Dalej"), QStyle::SP_ArrowForward,
                           QKeySequence(Qt::ALT | Qt::Key_Right), [this] { browser_->forward(); });
    add("HelpContents", QStringLiteral("Spis treści"), QStyle::SP_DirHomeIcon,
        QKeySequence(Qt::ALT | Qt::Key_Home), [this] { showPage(QStringLiteral("index.html")); });
    // Both start disabled; the browser's availability signals enable them as the history grows.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

void HelpWindow::showPage(const QString& page) {
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    // The anchor is split off before the path is built, since a local file path would keep '#' as
    // part of the name. For example, "editing.html#search" opens editing.html at fragment
    // "search".
    QUrl url = QUrl::fromLocalFile(QDir(folder_).filePath(hash < 0 ? page : page.left(hash)));
    if (hash >= 0) url.setFragment(page.mid(hash + 1));
    browser_->setSource(url);
}

QString HelpWindow::pageTitle() const {
    return browser_->documentTitle();
}

void HelpWindow::titleChanged() {
    const QString title = pageTitle();
    // A page without a title leaves the bare program caption.
    setWindowTitle(title.isEmpty() ? QStringLiteral("Pomoc programu Morvel")
                                   : QStringLiteral("Pomoc programu Morvel – ") + title);
    setAccessibleName(windowTitle());
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window; other keys go on to QMainWindow.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
