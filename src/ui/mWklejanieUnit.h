#pragma once
// TWklejForm: the paste dialog. It asks whether the clipboard's block goes in as rows or as columns and
// before which row or column; the Paste command then inserts it.
#include <QDialog>

#include "core/Axis.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class TWklejForm : public QDialog {
    Q_OBJECT
  public:
    explicit TWklejForm(QWidget* parent = nullptr);

    // After OK: as rows or as columns, before the 0-based index.
    Axis axis() const { return axis_; }
    int index() const { return index_; }

    QRadioButton* rowsButton() const { return rows_; }
    QRadioButton* columnsButton() const { return columns_; }
    QLineEdit* positionEdit() const { return position_; }
    QPushButton* okButton() const { return ok_; }

  private:
    void okClicked();

    QRadioButton* rows_ = nullptr;
    QRadioButton* columns_ = nullptr;
    QLineEdit* position_ = nullptr;
    QPushButton* ok_ = nullptr;
    Axis axis_ = Axis::Rows;
    int index_ = 0;
};
