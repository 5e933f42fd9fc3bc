#pragma once
// TStandaryzacjaForm: the standardization dialog: the method (division by the largest value, or by the mean
// within k standard deviations), k, and the columns (all, one, or the continuous ones).
#include <QDialog>

#include "dataset/Standardize.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class TStandaryzacjaForm : public QDialog {
    Q_OBJECT
  public:
    explicit TStandaryzacjaForm(QWidget* parent = nullptr);

    // After OK.
    StandardizeMethod method() const { return method_; }
    float k() const { return k_; }
    StandardizeScope scope() const { return scope_; }
    int columnNumber() const { return columnNumber_; }  // as typed, 1-based

    QRadioButton* methodButton(int i) const { return methods_[i]; }  // 0 largest value, 1 mean radius
    QRadioButton* scopeButton(int i) const { return scopes_[i]; }    // 0 all, 1 one column, 2 continuous
    QLineEdit* kEdit() const { return edit1_; }
    QLineEdit* columnEdit() const { return edit2_; }

  private:
    void okClicked();
    bool readK();
    bool readColumn();

    QRadioButton* methods_[2] = {};
    QRadioButton* scopes_[3] = {};
    QLabel* label1_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    StandardizeMethod method_ = StandardizeMethod::DivideByMax;
    float k_ = 1;
    StandardizeScope scope_ = StandardizeScope::All;
    int columnNumber_ = 1;
};
