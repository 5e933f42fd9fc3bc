#pragma once
// pDCtask: the marking of the continuous attributes. A window of check boxes, one per column except the
// class column, in rows of ten; "Ok" (or Enter) hands back which columns are checked; Esc or the close box
// hand back nothing. The document stays busy while the window is open.
#include <QDialog>
#include <functional>
#include <vector>

#include "core/mStruct.h"

class QCheckBox;

class pDCtask : public QDialog {
    Q_OBJECT
  public:
    // Takes the checked columns (checked[i] for column i); false keeps the window open.
    using Apply = std::function<bool(const std::vector<bool>& checked)>;
    // cols: the table's columns; classNumber: the class column's 1-based number (0: none); flags: the flags
    // the boxes start from (none: all clear). parent: the document window.
    pDCtask(int cols, int classNumber, const Flags* flags, Apply apply, QWidget* parent);

    // The box of a column (1-based number); none for the class column.
    QCheckBox* box(int number) const;

  public slots:
    // Stores the flags and closes.
    void accept() override;

  private:
    void build(const Flags* flags);
    void checkAll(bool on);

    int cols_ = 10;
    int classNumber_ = 0;  // 1-based, 0 without a class column
    Apply apply_;
    std::vector<QCheckBox*> boxes_;  // by column; nullptr for the class column
};
