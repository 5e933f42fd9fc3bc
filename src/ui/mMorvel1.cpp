/*
 * The dialog holds references to three of its owner's settings and writes them only in
 * okClicked(). showEvent() reloads the controls from those settings at every show, so a reopened
 * dialog shows the stored values and not what was last typed. The five mode buttons come from
 * kType1Choices and share one button group, and the start value edit sits between the first and
 * second choices.
 */
#include "ui/mMorvel1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"
#include "ui/TransformChoices.h"
#include "ui/UnseenPolicyBox.h"

// The three references are kept, so the settings they name must outlive the dialog.
TMorvel1::TMorvel1(Type1Mode& typ1, int& typ1Start, UnseenPolicy& unseen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      typ1_(typ1),
      typ1Start_(typ1Start),
      unseen_(unseen) {
    DialogForm* form = DialogForm::build(this, {QStringLiteral("Morvel1"), "Morvel1", "type1.html#options"});
    form->onReturn([this] { okClicked(); });  // Escape closes without storing
    setModal(false);
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Opcje prostego zastępowania"), this);
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    auto* buttons = new QButtonGroup(this);
    // A choice with a continuation text also fills row + 1, so the rows passed below leave room
    // for it.
    auto radio = [&](int i, int row) {
        const Type1Choice& choice = kType1Choices[i];
        modes_[i] = radioButton(QString::fromUtf8(choice.caption), choice.name, group);
        buttons->addButton(modes_[i], i);
        grid->addWidget(modes_[i], row, 0, 1, 2);
        if (choice.continuation) {
            auto* more = new QLabel(QString::fromUtf8(choice.continuation), group);
            more->setIndent(22);
            grid->addWidget(more, row + 1, 0, 1, 2);
        }
    };
    radio(0, 0);
    edit_ = labelledEdit(grid, 2, QStringLiteral("Za cechę oznaczoną jako a wstawiamy :"), "REdit",
                         QStringLiteral("1"), group);
    edit_->setFixedWidth(60);
    radio(1, 3);
    radio(2, 5);
    radio(3, 7);
    radio(4, 8);
    // This is only the first state. showEvent() checks the button matching typ1_, and the group's
    // exclusivity unchecks this one.
    modes_[1]->setChecked(true);
    unseenBox_ = new UnseenPolicyBox(group);
    grid->addWidget(unseenBox_, 9, 0, 1, 2);
    QPushButton* ok = okButton(group);
    grid->addWidget(ok, 10, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &TMorvel1::okClicked);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMorvel1::showEvent(QShowEvent* event) {
    edit_->setText(QString::number(typ1Start_));
    // When no choice matches typ1_, whichever button was checked before stays checked.
    for (int i = 0; i < 5; ++i)
        if (kType1Choices[i].mode == typ1_) modes_[i]->setChecked(true);
    unseenBox_->setPolicy(unseen_);
    QDialog::showEvent(event);
}

void TMorvel1::okClicked() {
    // The mode is stored before the start value is checked, so a refused start value still leaves
    // the new mode in typ1_.
    for (int i = 0; i < 5; ++i)
        if (modes_[i]->isChecked()) typ1_ = kType1Choices[i].mode;
    const std::optional<int> start = readInteger(edit_->text());
    if (!start) {
        reportError(QStringLiteral("To nie jest cyfra!!!"));
        return;
    }
    typ1Start_ = *start;
    // The policy is taken from the box only here, on OK.
    unseen_ = unseenBox_->policy();
    accept();
}
