#pragma once
// TStandaryzacjaForm: the standardization dialog: the method (division by the largest value, or by the mean
// within k standard deviations), k, and the columns (all, one, or the continuous ones); on a document of a
// pair also whether both documents are divided by the training document's figures.
#include <QDialog>

#include "dataset/Encoding.h"
#include "dataset/Standardize.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TStandaryzacjaForm : public QDialog {
    Q_OBJECT
  public:
    // pairOffered: the document is one of a pair whose partner is open ("Na parze …" is offered).
    explicit TStandaryzacjaForm(QWidget* parent = nullptr, bool pairOffered = false);

    // After OK.
    StandardizeMethod method() const { return method_; }
    float k() const { return k_; }
    StandardizeScope scope() const { return scope_; }
    int columnNumber() const { return columnNumber_; }  // as typed, 1-based
    StandardizeSettings settings() const { return {method_, k_, scope_, columnNumber_}; }
    // Both documents of the pair by the training document's figures (only when offered).
    bool onPair() const { return onPair_; }

    QRadioButton* methodButton(int i) const { return methods_[i]; }  // 0 largest value, 1 mean radius
    QRadioButton* scopeButton(int i) const { return scopes_[i]; }    // 0 all, 1 one column, 2 continuous
    QLineEdit* kEdit() const { return edit1_; }
    QLineEdit* columnEdit() const { return edit2_; }
    QCheckBox* pairBox() const { return pair_; }  // none when not offered

  private:
    void okClicked();
    bool readK();
    bool readColumn();

    QRadioButton* methods_[2] = {};
    QRadioButton* scopes_[3] = {};
    QLabel* label1_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QCheckBox* pair_ = nullptr;
    StandardizeMethod method_ = StandardizeMethod::DivideByMax;
    float k_ = 1;
    StandardizeScope scope_ = StandardizeScope::All;
    int columnNumber_ = 1;
    bool onPair_ = false;
};
