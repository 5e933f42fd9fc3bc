#pragma once
// TKlasa: the class column (by its 1-based number) and the text taken as a missing value. OK, or Enter in
// either edit, stores both; a number that is not an integer, or one past the table's columns, is refused
// with a warning and the dialog stays open. The dialog writes into the two values it was given.
#include <QDialog>

#include "core/mString.h"

class QLineEdit;

class TKlasa : public QDialog {
    Q_OBJECT
  public:
    // columns: the table's number of columns.
    TKlasa(mString& missingMark, int& classCol, int columns, QWidget* parent = nullptr);

    QLineEdit* columnEdit() const { return edit1_; }
    QLineEdit* markEdit() const { return edit2_; }

  public slots:
    void accept() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    mString& missingMark_;
    int& classCol_;
    int columns_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
};
