#pragma once
// TKlasa: the class column (by its 1-based number) and the text taken as a missing value. OK, or Enter in
// either edit, takes both; a number that is not an integer, or one past the table's columns, is refused
// with a warning and the dialog stays open. Escape does nothing: the dialog closes by its close box. The
// caller reads the choice, the values it gave while nothing was taken.
#include <QDialog>

#include "core/TextEncoding.h"
#include "core/mString.h"

class QLineEdit;

class TKlasa : public QDialog {
    Q_OBJECT
  public:
    // classCol: 0-based, -1 without one; columns: the table's number of columns.
    // encoding: of the document's texts (the mark is refused when it holds a letter the encoding cannot
    // hold).
    TKlasa(const mString& missingMark, int classCol, int columns, TextEncoding encoding,
           QWidget* parent = nullptr);

    int classColumn() const { return classCol_; }  // 0-based
    const mString& missingMark() const { return missingMark_; }

    QLineEdit* columnEdit() const { return edit1_; }
    QLineEdit* markEdit() const { return edit2_; }

  public slots:
    void accept() override;

  private:
    mString missingMark_;
    int classCol_;
    int columns_;
    TextEncoding encoding_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
};
