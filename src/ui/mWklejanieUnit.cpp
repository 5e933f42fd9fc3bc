/*
 * Builds the paste dialog: a rows/columns choice and a 1-based position edit proposed from the
 * grid's current cell. proposePosition() refills the edit on each switch until the user types in
 * it. okClicked() turns the typed number into the chosen axis and a 0-based index.
 */
#include "ui/mWklejanieUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"

TWklejForm::TWklejForm(int currentRow, int currentCol, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      currentRow_(currentRow),
      currentCol_(currentCol) {
    DialogForm* form =
        DialogForm::build(this, {QStringLiteral("Opcje wklejania"), "WklejForm", "editing.html#paste", -1});
    form->onReturn([this] { okClicked(); });
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Pozycja wklejanych danych"), this);
    label->setObjectName("Label1");
    rows_ = radioButton(QStringLiteral("Wkejaj jako wiersze"), "RadioButton1", this);
    rows_->setChecked(true);
    columns_ = radioButton(QStringLiteral("Wklejaj jako kolumny"), "RadioButton2", this);
    position_ = labelledEdit(label, "Edit1", QStringLiteral("1"), this);
    ok_ = ::okButton(this, "Button1");
    grid->addWidget(rows_, 0, 0);
    grid->addWidget(columns_, 1, 0);
    grid->addWidget(label, 2, 0);
    grid->addWidget(position_, 3, 0);
    grid->addWidget(ok_, 4, 0);
    setTabChain({rows_, columns_, position_, ok_});
    // Room for the title in the title bar.
    label->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    connect(ok_, &QPushButton::clicked, this, &TWklejForm::okClicked);
    // toggled on rows_ fires both when rows_ turns on and when it turns off, so either switch
    // proposes a position.
    connect(rows_, &QRadioButton::toggled, this, &TWklejForm::proposePosition);
    proposePosition();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TWklejForm::proposePosition() {
    // Typing sets isModified, but setText clears it, so proposals keep coming until the user edits
    // the field.
    if (position_->isModified()) return;
    // A missing cell (0) is proposed as 1: current row 0 gives "1", and row 5 gives "5".
    position_->setText(QString::number(std::max(rows_->isChecked() ? currentRow_ : currentCol_, 1)));
}

void TWklejForm::okClicked() {
    const NumberField field(position_, QStringLiteral("1"));
    const std::optional<int> p = field.integer();
    if (!p) {
        // Nothing goes in at a place the user did not give: the dialog stays open with the default.
        field.reset();
        showMessage(MessageTitle::Attention,
                    QStringLiteral("W dostępnym okienku edycyjnym trzeba wpisywać cyfry!\n"
                                   "Ustawiam wartości domyślne!"),
                    this);
        return;
    }
    axis_ = rows_->isChecked() ? Axis::Rows : Axis::Columns;
    // The number goes from 1-based to 0-based, and anything below 1 is taken as the first: 4 gives
    // 3, while 0 or -2 give 0.
    index_ = *p >= 1 ? *p - 1 : 0;
    // OK is disabled before accept(), and nothing in this dialog enables it again.
    ok_->setEnabled(false);
    accept();
}
