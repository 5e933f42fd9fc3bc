/*
 * Sends F1 from any widget of the application to one help window. The application-wide filter
 * catches the key, and pageOf finds the page through the helpPage properties of the window chain.
 * showPage then locates the pages, creates or reparents the single HelpWindow and brings it
 * forward. The window is held in a QPointer, so a window closed and deleted is made anew on the
 * next F1.
 */
#include "ui/HelpDesk.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include "tasks/WindowMessages.h"
#include "ui/HelpWindow.h"

HelpDesk::HelpDesk(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
    qApp->installEventFilter(this);
}

HelpDesk::~HelpDesk() {
    qApp->removeEventFilter(this);
}

QString HelpDesk::folder() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The installed place is tried before the built one.
    for (const char* place : {"../share/morvel/help", "share/morvel/help"}) {
        const QString candidate = QDir::cleanPath(programDir.filePath(QString::fromLatin1(place)));
        if (QFileInfo(candidate + QStringLiteral("/index.html")).isFile()) return candidate;
    }
    return {};
}

QString HelpDesk::pageOf(const QWidget* window) {
    // Climbs from a window to the window of its parent widget, so a dialog parented to the main
    // window falls back to the main window's page.
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QString page = w->window()->property("helpPage").toString();
        if (!page.isEmpty()) return page;
    }
    return QStringLiteral("index.html");
}

HelpWindow* HelpDesk::window() const {
    return window_;
}

void HelpDesk::showPage(const QString& page) {
    const QString pages = folder();
    if (pages.isEmpty()) {
        reportError(QStringLiteral("Nie znaleziono stron pomocy programu (index.html)."));
        return;
    }
    // A modal dialog blocks every window that is not its own: the help then opens as its child.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : main_;
    if (!window_) window_ = new HelpWindow(pages, owner);
    // A window wanted over a different owner is reparented with its history. Passing Qt::Window
    // keeps it a separate top-level window.
    if (window_->parentWidget() != owner) window_->setParent(owner, Qt::Window);
    window_->showPage(page);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool HelpDesk::eventFilter(QObject* watched, QEvent* event) {
    // Only an unmodified F1 on a widget is taken; everything else passes on.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    const QWidget* from = static_cast<QWidget*>(watched)->window();
    // F1 inside the help window itself is left to that window.
    if (from == window_) return false;
    showPage(pageOf(from));
    return true;
}
