/*
 * Keeps a numbered list of the MDI area's sub-windows at the end of a menu and rebuilds it from
 * scratch on each aboutToShow. A rebuild removes the previous items and deletes both the group
 * that owns them and the separator. It then adds one checkable item per window in creation order.
 */
#include "ui/WindowList.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

WindowList::WindowList(QMenu* menu, QMdiArea* area, QObject* parent)
    : QObject(parent), menu_(menu), area_(area) {
    connect(menu_, &QMenu::aboutToShow, this, &WindowList::rebuild);
}

void WindowList::rebuild() {
    for (QAction* item : items_) menu_->removeAction(item);
    items_.clear();
    delete group_;
    delete separator_;
    const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    separator_ = menu_->addSeparator();
    items_.push_back(separator_);
    group_ = new QActionGroup(this);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QPointer<QMdiSubWindow> window = windows[i];
        // The first nine items get an accelerator, "&1" to "&9"; the tenth reads "10" with none.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        auto* item = new QAction(number + QLatin1Char(' ') + window->windowTitle(), group_);
        item->setObjectName(QStringLiteral("Window%1").arg(i + 1));
        item->setCheckable(true);
        item->setChecked(window == area_->activeSubWindow());
        // The window is held by QPointer, so choosing an item whose window has since closed does
        // nothing.
        connect(item, &QAction::triggered, this, [this, window] {
            if (!window) return;
            if (window->isMinimized()) window->showNormal();
            area_->setActiveSubWindow(window);
        });
        menu_->addAction(item);
        items_.push_back(item);
    }
}
