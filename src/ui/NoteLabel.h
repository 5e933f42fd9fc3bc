#pragma once
// NoteLabel: a note of the status bar on one line. A text longer than the room the label gets is cut with
// an ellipsis, and the whole text is its tool tip and accessible description; the label never widens the
// window.
#include <QLabel>

class NoteLabel : public QLabel {
    Q_OBJECT
  public:
    NoteLabel(const QString& objectName, const QString& accessibleName, QWidget* parent);

    void setNote(const QString& text);
    QString note() const { return note_; }
    // The whole text, up to 480 pixels; at the least room for a few letters.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void elide();
    QString note_;
};
