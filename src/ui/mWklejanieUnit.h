#pragma once
// TWklejForm: the paste dialog. It asks whether the clipboard's block goes in as rows or as columns and
// before which row or column, starting at the grid's current row (or column, once the user switches to
// columns); the Paste command then inserts it.
#include <QDialog>

#include "core/Axis.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

class TWklejForm : public QDialog {
    Q_OBJECT
  public:
    // currentRow, currentCol: the grid's current cell (1-based; 0 where there is none).
    TWklejForm(int currentRow, int currentCol, QWidget* parent = nullptr);

    // After OK: as rows or as columns, before the 0-based index.
    Axis axis() const { return axis_; }
    int index() const { return index_; }

    QRadioButton* rowsButton() const { return rows_; }
    QRadioButton* columnsButton() const { return columns_; }
    QLineEdit* positionEdit() const { return position_; }
    QPushButton* okButton() const { return ok_; }

  private:
    void okClicked();
    // The position of the chosen direction, unless the user typed one.
    void proposePosition();

    QRadioButton* rows_ = nullptr;
    QRadioButton* columns_ = nullptr;
    QLineEdit* position_ = nullptr;
    QPushButton* ok_ = nullptr;
    int currentRow_, currentCol_;
    Axis axis_ = Axis::Rows;
    int index_ = 0;
};
