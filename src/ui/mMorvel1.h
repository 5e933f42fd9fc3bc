#pragma once
// TMorvel1: the options of the type-1 transformation (mode Typ1 and start value Typ1Start) and what a value
// unknown to the training file becomes (Unseen, shared with the type-2 options), edited in place in the
// main window's settings on OK. Shown without blocking and kept on top.
#include <QDialog>

#include "dataset/Encoding.h"
#include "engine/TransformEngine.h"

class QLineEdit;
class QRadioButton;
class UnseenPolicyBox;

class TMorvel1 : public QDialog {
    Q_OBJECT
  public:
    TMorvel1(Type1Mode& typ1, int& typ1Start, UnseenPolicy& unseen, QWidget* parent = nullptr);

    // The button of the i-th choice of kType1Choices (R1 ... R5).
    QRadioButton* mode(int i) const { return modes_[i]; }
    QLineEdit* startEdit() const { return edit_; }
    UnseenPolicyBox* unseenBox() const { return unseenBox_; }
    void okClicked();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Type1Mode& typ1_;
    int& typ1Start_;
    UnseenPolicy& unseen_;
    UnseenPolicyBox* unseenBox_ = nullptr;
    QRadioButton* modes_[5] = {};
    QLineEdit* edit_ = nullptr;
};
