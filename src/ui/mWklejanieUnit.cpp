#include "ui/mWklejanieUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/DialogInput.h"

TWklejForm::TWklejForm(int currentRow, int currentCol, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      currentRow_(currentRow),
      currentCol_(currentCol) {
    setObjectName("WklejForm");
    setWindowTitle(QStringLiteral("Opcje wklejania"));
    setAccessibleName(windowTitle());
    setProperty("helpPage", QStringLiteral("editing.html#paste"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Pozycja wklejanych danych"), this);
    label->setObjectName("Label1");
    rows_ = new QRadioButton(QStringLiteral("Wkejaj jako wiersze"), this);
    rows_->setObjectName("RadioButton1");
    rows_->setChecked(true);
    columns_ = new QRadioButton(QStringLiteral("Wklejaj jako kolumny"), this);
    columns_->setObjectName("RadioButton2");
    position_ = new QLineEdit(QStringLiteral("1"), this);
    position_->setObjectName("Edit1");
    position_->setAccessibleName(label->text());
    label->setBuddy(position_);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName("Button1");
    ok_->setDefault(true);
    grid->addWidget(rows_, 0, 0);
    grid->addWidget(columns_, 1, 0);
    grid->addWidget(label, 2, 0);
    grid->addWidget(position_, 3, 0);
    grid->addWidget(ok_, 4, 0);
    setTabOrder(rows_, columns_);
    setTabOrder(columns_, position_);
    setTabOrder(position_, ok_);
    // Room for the title in the title bar.
    label->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    connect(ok_, &QPushButton::clicked, this, &TWklejForm::okClicked);
    connect(rows_, &QRadioButton::toggled, this, &TWklejForm::proposePosition);
    proposePosition();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TWklejForm::proposePosition() {
    if (position_->isModified()) return;
    position_->setText(QString::number(std::max(rows_->isChecked() ? currentRow_ : currentCol_, 1)));
}

void TWklejForm::okClicked() {
    bool number = false;
    const int p = readInteger(position_->text(), &number);
    if (!number) {
        // Nothing goes in at a place the user did not give: the dialog stays open with the default.
        position_->setText(QStringLiteral("1"));
        showAttention(this, QStringLiteral("W dostępnym okienku edycyjnym trzeba wpisywać cyfry!\n"
                                           "Ustawiam wartości domyślne!"));
        return;
    }
    axis_ = rows_->isChecked() ? Axis::Rows : Axis::Columns;
    index_ = p >= 1 ? p - 1 : 0;
    ok_->setEnabled(false);
    accept();
}
