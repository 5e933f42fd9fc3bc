#pragma once
// pDCtask: the marking of the continuous attributes. A window of check boxes, one per column except the
// class column, in rows of ten; "Ok" (or Enter) stores the flags, the class column's as 1; Esc or the close
// box leave them. The document is busy while the window is open.
#include <QDialog>
#include <QPointer>
#include <vector>

class QCheckBox;
class TDokument;

class pDCtask : public QDialog {
    Q_OBJECT
  public:
    // Marks the document busy until the window closes.
    explicit pDCtask(TDokument* document);

    // The box of a column (1-based number); none for the class column.
    QCheckBox* box(int number) const;

  public slots:
    // Stores the flags and closes.
    void accept() override;

  private:
    void build();
    void checkAll(bool on);

    QPointer<TDokument> doc_;
    int cols_ = 10;
    int classNumber_ = 0;            // 1-based, 0 without a class column
    std::vector<QCheckBox*> boxes_;  // by column; nullptr for the class column
};
