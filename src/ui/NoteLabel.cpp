/*
 * Keeps the whole note apart from the text shown: setNote stores it, makes it the tool tip and
 * accessible description and cuts it to fit, and each resize cuts it again to the label's width
 * less 4 pixels.
 */
#include "ui/NoteLabel.h"

#include <QFontMetrics>
#include <algorithm>

NoteLabel::NoteLabel(const QString& objectName, const QString& accessibleName, QWidget* parent)
    : QLabel(parent) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
}

void NoteLabel::setNote(const QString& text) {
    note_ = text;
    setToolTip(text);
    setAccessibleDescription(text);
    elide();
    updateGeometry();
}

QSize NoteLabel::sizeHint() const {
    // A note 600 pixels wide hints 480; an empty note hints zero width, so it takes no room.
    const int width = note_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(note_) + 8;
    return {std::min(width, 480), QLabel::sizeHint().height()};
}

QSize NoteLabel::minimumSizeHint() const {
    return {note_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(QStringLiteral("Ostrz…")),
            QLabel::minimumSizeHint().height()};
}

void NoteLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void NoteLabel::elide() {
    setText(fontMetrics().elidedText(note_, Qt::ElideRight, std::max(width() - 4, 0)));
}
