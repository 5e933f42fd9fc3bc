#pragma once
// TNoweDane: asks for the size of a new random dataset. The block holds the number of vectors (-1 after
// Escape), the number of features, the number of attribute values and the random-count flag (1 or 0).
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

class TNoweDane : public QDialog {
    Q_OBJECT
  public:
    TNoweDane(std::array<int, 4>& block, QWidget* parent = nullptr);

    QLineEdit* edit(int i) const { return edits_[i]; }
    QCheckBox* randomCount() const { return check_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void okClicked();

    std::array<int, 4>& block_;
    QLineEdit* edits_[3] = {};
    QCheckBox* check_ = nullptr;
};
