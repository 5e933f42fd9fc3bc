/*
 * Builds the standardization dialog and reads its choice. Two radio groups pick the method and the
 * scope. k's edit is enabled only with the mean-radius method, and the column edit only with the
 * one-column scope. okClicked() records method, scope and the pair flag, parses just the numbers
 * that the chosen options use, and accepts only when each of them parsed.
 */
#include "ui/mStandaryzacja.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"

namespace {

const char* const kDigitsOnly =
    "W dostępne okienka edycyjne trzeba wpisywać cyfry!\nUstawiam wartości domyślne!";

QRadioButton* radio(const char* caption, const char* name, QWidget* parent) {
    return radioButton(QString::fromUtf8(caption), name, parent);
}

}  // namespace

// The pair check box is made only when pairOffered is true; otherwise pair_ stays null, and
// okClicked() tests it before reading it.
TStandaryzacjaForm::TStandaryzacjaForm(QWidget* parent, bool pairOffered)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    DialogForm* form = DialogForm::build(
        this, {QStringLiteral("Standaryzacja"), "StandaryzacjaForm", "standardization.html"});
    form->onReturn([this] { okClicked(); });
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
    edit1_ = labelledEdit(label1_, "Edit1", QStringLiteral("1"), type);
    edit1_->setMaximumWidth(80);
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

    if (pairOffered) {
        pair_ = checkBox(QStringLiteral("Na parze (wartości z pliku uczącego)"), "NaParze", this);
        pair_->setToolTip(
            QStringLiteral("Oba pliki pary dzielone przez wartości policzone z pliku uczącego"));
        outer->addWidget(pair_);
    }
    QPushButton* ok = okButton(this);
    outer->addWidget(ok);
    // The two tab chains differ only by the pair box.
    if (pair_)
        setTabChain({methods_[0], edit1_, scopes_[0], edit2_, pair_, ok});
    else
        setTabChain({methods_[0], edit1_, scopes_[0], edit2_, ok});
    // These start disabled because the default method and scope use neither edit. The clicked
    // handlers below keep them in step from then on.
    for (QWidget* w :
         {static_cast<QWidget*>(label1_), static_cast<QWidget*>(edit1_), static_cast<QWidget*>(edit2_)})
        w->setEnabled(false);
    // clicked is emitted by user clicks, not by setChecked, so the default checks set above do not
    // run these handlers. Each lambda keeps its own copy of i.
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
    // The field's default text is "1", and a text that does not parse is reset to it. k_ then
    // keeps its earlier value, which is 1 at first.
    const NumberField field(edit1_, QStringLiteral("1"));
    const std::optional<double> k = field.real();
    if (!k) return field.reset(), false;
    // Narrowed to float: 0.1 is stored as about 0.1000000015.
    k_ = float(*k);
    return true;
}

bool TStandaryzacjaForm::readColumn() {
    const NumberField field(edit2_, QStringLiteral("1"));
    const std::optional<int> n = field.integer();
    if (!n) return field.reset(), false;
    // Kept 1-based as typed: typing 7 gives 7 for the seventh column.
    columnNumber_ = *n;
    return true;
}

void TStandaryzacjaForm::okClicked() {
    // Method, pair flag and scope are stored before the numbers are checked, so they change even
    // when OK is then refused.
    method_ = methods_[0]->isChecked() ? StandardizeMethod::DivideByMax : StandardizeMethod::MeanRadius;
    onPair_ = pair_ && pair_->isChecked();
    scope_ = scopes_[0]->isChecked()   ? StandardizeScope::All
             : scopes_[1]->isChecked() ? StandardizeScope::Column
                                       : StandardizeScope::Continuous;
    bool numbers = true;
    // Each read() is called before "&& numbers", so both fields are read, and reset on failure,
    // even when the first one fails. With k "x" and column "y", both go back to "1".
    if (method_ == StandardizeMethod::MeanRadius) numbers = readK() && numbers;
    if (scope_ == StandardizeScope::Column) numbers = readColumn() && numbers;
    if (!numbers) {
        // Nothing is rescaled with values the user did not give: the dialog stays open with the defaults.
        showMessage(MessageTitle::Attention, QString::fromUtf8(kDigitsOnly), this);
        return;
    }
    accept();
}
