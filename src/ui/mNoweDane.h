#pragma once
// TNoweDane: asks for the size of a new random dataset. block() holds the number of vectors (-1 after
// Escape), the number of features, the number of attribute values and the random-count flag (1 or 0): the
// values it was given until OK takes the typed ones.
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

class TNoweDane : public QDialog {
    Q_OBJECT
  public:
    explicit TNoweDane(const std::array<int, 4>& block, QWidget* parent = nullptr);

    const std::array<int, 4>& block() const { return block_; }

    QLineEdit* edit(int i) const { return edits_[i]; }
    QCheckBox* randomCount() const { return check_; }

  private:
    void okClicked();

    std::array<int, 4> block_;
    QLineEdit* edits_[3] = {};
    QCheckBox* check_ = nullptr;
};
