/*
 * Builds the main window's menu bar and a fixed toolbar from actions found by object name among
 * the window's direct children, and switches those commands on and off as the active document
 * changes. The constructor sorts the command table into document commands and arrangement commands
 * before building, and the event filter installed on each toolbar button reads the same document
 * list to hide tool tips while those commands are off.
 */
#include "ui/MainMenus.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "ui/ToolIcons.h"

// DocumentOpen commands go into both lists and DocumentIdle commands only into the first; commands
// with any other value are in neither, so no later state change touches them.
MainMenus::MainMenus(QMainWindow* window, const std::vector<std::pair<QAction*, WhenEnabled>>& commands)
    : QObject(window), window_(window) {
    for (const auto& [a, enabled] : commands) {
        if (enabled == WhenEnabled::DocumentIdle || enabled == WhenEnabled::DocumentOpen)
            documentCommands_.push_back(a);
        if (enabled == WhenEnabled::DocumentOpen) arrangeCommands_.push_back(a);
    }
    buildMenus();
    buildToolBar();
}

// Only the window's direct children are searched, by object name read as Latin-1; nullptr when no
// action has that name.
QAction* MainMenus::action(const char* name) const {
    return window_->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// The menus, by their commands' names; nullptr stands for a separator.
void MainMenus::buildMenus() {
    const struct {
        const char* name;
        const char* caption;
        std::vector<const char*> items;
    } menus[] = {
        {"File1", "&Plik", {"New1", "Open1", "Save1", "SaveAs1", "SaveScript1", nullptr, "Exit1"}},
        {"Edit1",
         "&Edycja",
         {"Undo1",        "Redo1",       nullptr,         "Cut1",           "Copy1",    "Paste1",
          "Schowek1",     nullptr,       "Trans1",        "Trans2",         "Trans3",   "OptionTrans1",
          "OptionTrans2", nullptr,       "SaveEncoding1", "ApplyEncoding1", nullptr,    "CopyBlock1",
          "PasteBlock1",  "ClearBlock1", nullptr,         "SortUp1",        "SortDown1"}},
        {"Window1", "&Okno", {"Tile1", "Cascade1", "ArrangeAll1", "CloseAll1"}},
        // "&Plik" answers Alt+P: the help menu has an access key of its own.
        {"Help1", "Po&moc", {"Contents1", "About1"}},
    };
    // Captions are read as UTF-8 so Polish letters survive; the menu's object name is what lets
    // the Window menu be found again below by "Window1".
    for (const auto& m : menus) {
        QMenu* menu = window_->menuBar()->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        for (const char* item : m.items) {
            if (item)
                menu->addAction(action(item));
            else
                menu->addSeparator();
        }
    }
    // The Window menu is kept because setDocumentCommands and activeBusy switch its title in the
    // menu bar on and off as a whole.
    windowMenu_ = window_->findChild<QMenu*>(QStringLiteral("Window1"));
}

// The toolbar, left to right: each button with its command and its name; nullptr stands for a separator.
void MainMenus::buildToolBar() {
    // Fixed at 41 pixels high around 32-pixel icons, neither movable nor floatable, and a
    // right-click on it opens no menu.
    QToolBar* toolBar_ = window_->addToolBar(QStringLiteral("Narzędzia"));
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setFixedHeight(41);
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    const struct {
        const char* action;
        const char* button;
        ToolIcon icon;
    } buttons[] = {{"New1", "Nowy0", ToolIcon::New},          {"Open1", "Odczyt0", ToolIcon::Open},
                   {"SaveAs1", "Zapis0", ToolIcon::Save},     {nullptr, nullptr, ToolIcon::New},
                   {"Trans1", "Morvel0", ToolIcon::Type1},    {"Trans2", "Morvel1", ToolIcon::Type2},
                   {"Trans3", "Morvel2", ToolIcon::Pca},      {nullptr, nullptr, ToolIcon::New},
                   {"Cut1", "Usun0", ToolIcon::Cut},          {"Copy1", "Kopiuj0", ToolIcon::Copy},
                   {"Paste1", "Wklej0", ToolIcon::Paste},     {"Undo1", "Cofnij0", ToolIcon::Undo},
                   {"Redo1", "Ponow0", ToolIcon::Redo},       {nullptr, nullptr, ToolIcon::New},
                   {"Up0", "Up0", ToolIcon::OneUnderAnother}, {"Down0", "Down0", ToolIcon::SideBySide},
                   {"Cas0", "Cas0", ToolIcon::Cascade}};
    // Separator rows have a null action and their icon value is ignored. Each real button gets an
    // object name of its own, apart from its action's name, and this object as its event filter.
    for (const auto& b : buttons) {
        if (!b.action) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = action(b.action);
        a->setIcon(toolIcon(b.icon));
        toolBar_->addAction(a);
        // The tool button the toolbar created for the action; the event filter later reads its
        // default action.
        QWidget* button = toolBar_->widgetForAction(a);
        button->setObjectName(QString::fromLatin1(b.button));
        button->installEventFilter(this);
    }
}

// ToolTip events are swallowed only while toolTipsOn_ is false and only for buttons whose default
// action is a document command; every other event goes on to the base filter.
bool MainMenus::eventFilter(QObject* watched, QEvent* event) {
    // While the document commands are off, their buttons show no tooltips.
    if (event->type() == QEvent::ToolTip && !toolTipsOn_) {
        auto* button = qobject_cast<QToolButton*>(watched);
        QAction* a = button ? button->defaultAction() : nullptr;
        const bool documentButton =
            std::find(documentCommands_.begin(), documentCommands_.end(), a) != documentCommands_.end();
        if (documentButton) return true;
    }
    return QObject::eventFilter(watched, event);
}

// The Window menu's title follows the same switch, and toolTipsOn_ follows it as well, so the
// filter hides document tool tips exactly while the commands are off.
void MainMenus::setDocumentCommands(bool on) {
    for (QAction* a : documentCommands_) a->setEnabled(on);
    windowMenu_->menuAction()->setEnabled(on);
    toolTipsOn_ = on;
}

// Everything goes off first and then the Window menu and the arrangement commands come back on;
// toolTipsOn_ stays false, so even the enabled arrangement buttons show no tool tips while the
// document is busy.
void MainMenus::activeBusy() {
    setDocumentCommands(false);
    windowMenu_->menuAction()->setEnabled(true);
    for (QAction* a : arrangeCommands_) a->setEnabled(true);
}
