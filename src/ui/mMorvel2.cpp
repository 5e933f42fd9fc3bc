/*
 * Each click writes straight into the referenced settings of the owner, so OK and Escape only
 * close the dialog. showEvent() and showProcedure() put the stored procedure back into the
 * buttons: the procedure's entry from type2Choice decides which of W1 and W2 is checked, whether
 * W1 can be chosen, and whether Szybko is checked. The unseen policy box reports each choice
 * through its chosen signal.
 */
#include "ui/mMorvel2.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/DialogKit.h"
#include "ui/TransformChoices.h"
#include "ui/UnseenPolicyBox.h"

TMorvel2::TMorvel2(Type2Procedure& typ2, bool& fastSlow, UnseenPolicy& unseen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      typ2_(typ2),
      fastSlow_(fastSlow),
      unseen_(unseen) {
    DialogForm* form =
        DialogForm::build(this, {QStringLiteral("Morvel2"), "Morvel2", "type2.html#options", -1});
    form->onReturn([this] { accept(); });  // Escape closes as well: every click is stored already
    setModal(false);
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Opcje zastępowania prawdopodobieństwami"), this);
    group->setObjectName("GroupBox2");
    outer->addWidget(group);
    auto* column = new QVBoxLayout(group);
    // W1 and W2 share the group as parent, so as auto-exclusive radio buttons they form one pair.
    w1_ = radioButton(QStringLiteral("Wektory prawdopodobieństw"), "W1", group);
    w2_ = radioButton(QStringLiteral("Pojedyńcze prawdopodobieństwa"), "W2", group);
    w1_->setChecked(true);
    column->addWidget(w1_);
    column->addWidget(w2_);
    // The two ways sit in their own panel, so their exclusivity is apart from W1 and W2.
    auto* panel = new QFrame(group);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* ways = new QVBoxLayout(panel);
    first_ = radioButton(QStringLiteral("Pierwszy sposób"), "RadioButton1", panel);
    second_ = radioButton(QStringLiteral("Drugi sposób"), "RadioButton2", panel);
    first_->setChecked(true);
    ways->addWidget(first_);
    ways->addWidget(second_);
    column->addWidget(panel);
    szybko_ = checkBox(QStringLiteral("Używaj wyłącznie optymalizowanych procedur"), "Szybko", group);
    szybko_->setChecked(true);
    column->addWidget(szybko_);
    unseenBox_ = new UnseenPolicyBox(group);
    column->addWidget(unseenBox_);
    QPushButton* ok = okButton(group);
    column->addWidget(ok);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // A click on W1 or W2 does not call showProcedure(), so W1's enabling and Szybko stay as they
    // were until Szybko is clicked or the dialog is shown again.
    connect(w1_, &QRadioButton::clicked, this, [this] { typ2_ = type2ForButton(Type2Button::Vectors); });
    connect(w2_, &QRadioButton::clicked, this, [this] { typ2_ = type2ForButton(Type2Button::Single); });
    connect(first_, &QRadioButton::clicked, this, [this] { fastSlow_ = true; });
    connect(second_, &QRadioButton::clicked, this, [this] { fastSlow_ = false; });
    connect(szybko_, &QCheckBox::clicked, this, &TMorvel2::szybkoClicked);
    connect(unseenBox_, &UnseenPolicyBox::chosen, this, [this](UnseenPolicy p) { unseen_ = p; });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The procedure is picked from the optimised flag, then showProcedure() makes W1's enabling and
// the checked button agree with it.
void TMorvel2::szybkoClicked(bool checked) {
    typ2_ = type2ForOptimised(checked);
    showProcedure();
}

// The procedure's button checked, "Szybko" as the procedure has it; W1 only with the optimised procedures.
void TMorvel2::showProcedure() {
    const Type2Choice& choice = type2Choice(typ2_);
    // W1 can be chosen only when the procedure is an optimised one.
    w1_->setEnabled(choice.optimised);
    (choice.button == Type2Button::Vectors ? w1_ : w2_)->setChecked(true);
    szybko_->setChecked(choice.optimised);
}

void TMorvel2::showEvent(QShowEvent* event) {
    showProcedure();
    (fastSlow_ ? first_ : second_)->setChecked(true);
    // The box gets the shared policy here, and its chosen signal writes any new choice back into
    // unseen_.
    unseenBox_->setPolicy(unseen_);
    QDialog::showEvent(event);
}
