#pragma once
// pEdycja: the edit of one cell, a small window of its own that stays on top while the user works
// elsewhere. Enter or Esc, or "OK", hands the text back to be stored ("Brak danej" for an empty one), by the
// same path as the edit in place. Left inactive, the window shows the cell's current text every 10 s and
// closes itself at the sixth such tick without storing. A store the document refuses (a task works on it, or
// characters its file cannot hold) keeps the window open; once the document is gone nothing is stored. A
// cell longer than the line edit holds is shown from its beginning, read-only, and nothing is stored.
#include <QDialog>
#include <QPointer>
#include <functional>

class QLineEdit;
class QPushButton;
class QTimer;
class TaskDocument;

class pEdycja : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kTickMs = 10000;
    static constexpr int kInactiveTicks = 6;
    // Stores the typed text in the cell; false when the document refused it now (a notice over `over` said
    // why: the edit stays open).
    using Store = std::function<bool(const QString& text, QWidget* over)>;

    // row, col: the cell's 0-based table position, inside the table. parent: the document window.
    pEdycja(TaskDocument* document, int row, int col, Store store, QWidget* parent);

    QLineEdit* edit() const { return edit_; }
    QTimer* timer() const { return timer_; }

  public slots:
    // Stores the edit's text and closes.
    void accept() override;

  private:
    void build(const QString& title, const QString& caption);
    void tick();
    // The cell's text in the table; false when it cannot be read now.
    bool currentText(QString& text) const;
    void showText(const QString& text);

    TaskDocument* doc_;
    QPointer<QObject> guard_;  // the document's window
    int row_, col_;
    Store store_;
    int ticks_ = 0;
    bool tooLong_ = false;  // the cell is longer than the edit holds: shown, never stored
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer* timer_ = nullptr;
};
