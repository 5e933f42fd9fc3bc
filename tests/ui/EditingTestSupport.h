#pragma once
// Helpers of the editing window tests: files written for a test, mouse drags on the grid, and modal dialogs
// answered as a user would once they are open.
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "UiTestSupport.h"

// Presses the mouse on one cell of the grid and releases it on another (0-based cells of the table).
inline void dragOnGrid(TDokument* d, int fromRow, int fromCol, int toRow, int toCol) {
    QTableView* grid = d->grid();
    const QPoint from = grid->visualRect(grid->model()->index(fromRow, fromCol)).center();
    const QPoint to = grid->visualRect(grid->model()->index(toRow, toCol)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid->viewport(), to);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
}

// Tab reaches the widget; a radio button is reached through the one of its group that Tab reaches (the
// arrow keys move within the group).
inline bool reachable(const QWidget* w) {
    if (w->focusPolicy() & Qt::TabFocus) return true;
    if (!qobject_cast<const QRadioButton*>(w)) return false;
    for (const QRadioButton* sibling :
         w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->focusPolicy() & Qt::TabFocus) return true;
    return false;
}

// The edits and buttons of a window that lack an accessible name or cannot be reached from the keyboard.
inline QStringList unnamedOrUnreachable(QWidget* window) {
    QStringList bad;
    if (QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name).isEmpty()) bad << "window";
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) &&
            !qobject_cast<QPlainTextEdit*>(w))
            continue;
        const QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
        if (!access || access->text(QAccessible::Name).isEmpty() || !reachable(w)) bad << w->objectName();
    }
    return bad;
}

// Clicks a radio button or check box on its indicator (its centre may lie beyond its text).
inline void clickOption(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Acts on the modal dialog of type T once it is open.
template <typename T>
void whenModal(const std::function<void(T*)>& act) {
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(qobject_cast<T*>(QApplication::activeModalWidget()));
        act(qobject_cast<T*>(QApplication::activeModalWidget()));
    });
}
