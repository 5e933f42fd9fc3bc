/*
 * Edits grid cells in place through the three callbacks in cells_. createEditor gives no editor
 * when the document takes no edit. Enter is checked against refusal() before the base filter
 * stores and closes. setModelData passes the text to store() instead of writing the model.
 * noticeOpen_ covers the time a notice is up, so the focus the notice takes neither stores nor
 * closes the editor.
 */
#include "ui/CellEditDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "tasks/WindowMessages.h"

CellEditDelegate::CellEditDelegate(Cells cells, QObject* parent)
    : QStyledItemDelegate(parent), cells_(std::move(cells)) {}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    if (!cells_.editable()) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) {
        editor->setObjectName(QStringLiteral("CellEditor"));
        editor->setAccessibleName(
            QStringLiteral("Edycja komórki %1*%2").arg(index.row() + 1).arg(index.column() + 1));
    }
    return editor;
}

void CellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    // The model argument is unused, because every store goes through cells_.store with the editor
    // as the place for its messages.
    if (noticeOpen_) return;
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        cells_.store(index.row(), index.column(), edit->text(), editor);
}

bool CellEditDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // While a notice is up, the focus loss skips the base filter, so the editor is neither
    // committed nor closed.
    if (noticeOpen_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) return false;
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (edit && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // A non-empty refusal keeps the editor open with its text and returns the focus to it once
        // the notice closes.
        if (const QString refusal = cells_.refusal(edit->text()); !refusal.isEmpty()) {
            noticeOpen_ = true;
            showMessage(MessageTitle::Attention, refusal, edit);
            noticeOpen_ = false;
            edit->setFocus();
        } else {
            QStyledItemDelegate::eventFilter(watched, event);  // stores and closes the editor
        }
        return true;  // Enter on the grid itself opens the cell edit window
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
