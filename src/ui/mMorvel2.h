#pragma once
// TMorvel2: the options of the type-2 transformation (procedure Typ2 and way flag FastSlow) and what a
// value unknown to the training file becomes (Unseen, shared with the type-1 options), stored in the main
// window's settings at every click. Shown without blocking and kept on top.
#include <QDialog>

#include "dataset/Encoding.h"
#include "engine/TransformEngine.h"

class QCheckBox;
class QRadioButton;
class UnseenPolicyBox;

class TMorvel2 : public QDialog {
    Q_OBJECT
  public:
    TMorvel2(Type2Procedure& typ2, bool& fastSlow, UnseenPolicy& unseen, QWidget* parent = nullptr);

    QRadioButton* w1() const { return w1_; }
    QRadioButton* w2() const { return w2_; }
    QRadioButton* firstWay() const { return first_; }
    QRadioButton* secondWay() const { return second_; }
    QCheckBox* szybko() const { return szybko_; }
    UnseenPolicyBox* unseenBox() const { return unseenBox_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void szybkoClicked(bool checked);
    void showProcedure();

    Type2Procedure& typ2_;
    bool& fastSlow_;
    UnseenPolicy& unseen_;
    UnseenPolicyBox* unseenBox_ = nullptr;
    QRadioButton* w1_ = nullptr;
    QRadioButton* w2_ = nullptr;
    QRadioButton* first_ = nullptr;
    QRadioButton* second_ = nullptr;
    QCheckBox* szybko_ = nullptr;
};
