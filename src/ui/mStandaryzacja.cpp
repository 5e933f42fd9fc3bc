#include "ui/mStandaryzacja.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/DialogInput.h"

namespace {

const char* const kDigitsOnly =
    "W dostępne okienka edycyjne trzeba wpisywać cyfry!\nUstawiam wartości domyślne!";

QRadioButton* radio(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

TStandaryzacjaForm::TStandaryzacjaForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("StandaryzacjaForm");
    setDialogLook(this, QStringLiteral("Standaryzacja"));
    setProperty("helpPage", QStringLiteral("standardization.html"));
    auto* outer = new QVBoxLayout(this);
    auto* type = new QGroupBox(QStringLiteral("Typ standaryzacji"), this);
    type->setObjectName("GroupBox1");
    outer->addWidget(type);
    auto* typeGrid = new QGridLayout(type);
    methods_[0] = radio("Dziel przez największą wartość", "RadioButton1", type);
    methods_[1] = radio("Dziel przez średnią w promieniu odchylenia standardowego", "RadioButton2", type);
    methods_[0]->setChecked(true);
    label1_ = new QLabel(QStringLiteral("Używaj wielokrotności promienia"), type);
    label1_->setObjectName("Label1");
    edit1_ = new QLineEdit(QStringLiteral("1"), type);
    edit1_->setObjectName("Edit1");
    edit1_->setAccessibleName(label1_->text());
    edit1_->setMaximumWidth(80);
    label1_->setBuddy(edit1_);
    typeGrid->addWidget(methods_[0], 0, 0, 1, 2);
    typeGrid->addWidget(methods_[1], 1, 0, 1, 2);
    typeGrid->addWidget(label1_, 2, 0);
    typeGrid->addWidget(edit1_, 2, 1);

    auto* scope = new QGroupBox(QStringLiteral("Standaryzację wykonaj na"), this);
    scope->setObjectName("GroupBox2");
    outer->addWidget(scope);
    auto* scopeGrid = new QGridLayout(scope);
    scopes_[0] = radio("Wszystkie kolumny", "RadioButton3", scope);
    scopes_[1] = radio("Wybraną kolumnę", "RadioButton4", scope);
    scopes_[2] = radio("Na wszystkich kolumnach o charakterze ciągłym", "RadioButton5", scope);
    scopes_[0]->setChecked(true);
    edit2_ = new QLineEdit(QStringLiteral("1"), scope);
    edit2_->setObjectName("Edit2");
    edit2_->setAccessibleName(scopes_[1]->text());
    edit2_->setMaximumWidth(80);
    scopeGrid->addWidget(scopes_[0], 0, 0, 1, 2);
    scopeGrid->addWidget(scopes_[1], 1, 0);
    scopeGrid->addWidget(edit2_, 1, 1);
    scopeGrid->addWidget(scopes_[2], 2, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OK");
    outer->addWidget(ok);
    setTabChain({methods_[0], edit1_, scopes_[0], edit2_, ok});
    for (QWidget* w :
         {static_cast<QWidget*>(label1_), static_cast<QWidget*>(edit1_), static_cast<QWidget*>(edit2_)})
        w->setEnabled(false);
    for (int i = 0; i < 2; ++i)
        connect(methods_[i], &QRadioButton::clicked, this, [this, i] {
            label1_->setEnabled(i == 1);
            edit1_->setEnabled(i == 1);
        });
    for (int i = 0; i < 3; ++i)
        connect(scopes_[i], &QRadioButton::clicked, this, [this, i] { edit2_->setEnabled(i == 1); });
    connect(ok, &QPushButton::clicked, this, &TStandaryzacjaForm::okClicked);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TStandaryzacjaForm::readK() {
    bool number = false;
    const double k = readReal(edit1_->text(), &number);
    if (number)
        k_ = float(k);
    else
        edit1_->setText(QStringLiteral("1"));
    return number;
}

bool TStandaryzacjaForm::readColumn() {
    bool number = false;
    const int n = readInteger(edit2_->text(), &number);
    if (number)
        columnNumber_ = n;
    else
        edit2_->setText(QStringLiteral("1"));
    return number;
}

void TStandaryzacjaForm::okClicked() {
    method_ = methods_[0]->isChecked() ? StandardizeMethod::DivideByMax : StandardizeMethod::MeanRadius;
    scope_ = scopes_[0]->isChecked()   ? StandardizeScope::All
             : scopes_[1]->isChecked() ? StandardizeScope::Column
                                       : StandardizeScope::Continuous;
    bool numbers = true;
    if (method_ == StandardizeMethod::MeanRadius) numbers = readK() && numbers;
    if (scope_ == StandardizeScope::Column) numbers = readColumn() && numbers;
    if (!numbers) {
        // Nothing is rescaled with values the user did not give: the dialog stays open with the defaults.
        showAttention(this, QString::fromUtf8(kDigitsOnly));
        return;
    }
    accept();
}

void TStandaryzacjaForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}
