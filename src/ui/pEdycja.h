#pragma once
// pEdycja: the edit of one cell, a small window of its own that stays on top while the user works
// elsewhere. Enter or Esc in the edit, or "OK", stores the text ("Brak danej" for an empty one) in the
// table and the grid. Left inactive, the window shows the cell's current text every 10 s and closes itself
// at the sixth such tick without storing. A store is refused while a task works on the document and for
// characters the file's code page cannot hold (the window stays open), and when the cell is no longer in the
// table. The edit in place stores through the same path (TDokument::storeCellText).
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTimer;
class TDokument;

class pEdycja : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kTickMs = 10000;
    static constexpr int kInactiveTicks = 6;

    // col, row: the cell's 1-based grid indexes; the position must be inside the table.
    pEdycja(int col, int row, TDokument* document);

    QLineEdit* edit() const { return edit_; }
    QTimer* timer() const { return timer_; }

  public slots:
    // Stores the edit's text and closes.
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build(const QString& title, const QString& caption);
    void tick();
    // The cell's text in the table; false when it cannot be read now.
    bool currentText(QString& text) const;
    void showText(const QString& text);

    QPointer<TDokument> doc_;
    int row_, col_;  // 0-based table position
    int ticks_ = 0;
    bool tooLong_ = false;  // the cell is longer than the edit holds: shown, never stored
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer* timer_ = nullptr;
};
