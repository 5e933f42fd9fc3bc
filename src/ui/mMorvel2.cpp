#include "ui/mMorvel2.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/TransformChoices.h"

TMorvel2::TMorvel2(Type2Procedure& typ2, bool& fastSlow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      typ2_(typ2),
      fastSlow_(fastSlow) {
    setObjectName("Morvel2");
    setProperty("helpPage", QStringLiteral("type2.html#options"));
    setWindowTitle(QStringLiteral("Morvel2"));
    setModal(false);
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Opcje zastępowania prawdopodobieństwami"), this);
    group->setObjectName("GroupBox2");
    outer->addWidget(group);
    auto* column = new QVBoxLayout(group);
    w1_ = new QRadioButton(QStringLiteral("Wektory prawdopodobieństw"), group);
    w1_->setObjectName("W1");
    w2_ = new QRadioButton(QStringLiteral("Pojedyńcze prawdopodobieństwa"), group);
    w2_->setObjectName("W2");
    w1_->setChecked(true);
    column->addWidget(w1_);
    column->addWidget(w2_);
    auto* panel = new QFrame(group);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    auto* ways = new QVBoxLayout(panel);
    first_ = new QRadioButton(QStringLiteral("Pierwszy sposób"), panel);
    first_->setObjectName("RadioButton1");
    second_ = new QRadioButton(QStringLiteral("Drugi sposób"), panel);
    second_->setObjectName("RadioButton2");
    first_->setChecked(true);
    ways->addWidget(first_);
    ways->addWidget(second_);
    column->addWidget(panel);
    szybko_ = new QCheckBox(QStringLiteral("Używaj wyłącznie optymalizowanych procedur"), group);
    szybko_->setObjectName("Szybko");
    szybko_->setChecked(true);
    column->addWidget(szybko_);
    auto* ok = new QPushButton(QStringLiteral("OK"), group);
    ok->setObjectName("OK");
    ok->setDefault(true);
    column->addWidget(ok);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(w1_, &QRadioButton::clicked, this, [this] { typ2_ = type2ForButton(Type2Button::Vectors); });
    connect(w2_, &QRadioButton::clicked, this, [this] { typ2_ = type2ForButton(Type2Button::Single); });
    connect(first_, &QRadioButton::clicked, this, [this] { fastSlow_ = true; });
    connect(second_, &QRadioButton::clicked, this, [this] { fastSlow_ = false; });
    connect(szybko_, &QCheckBox::clicked, this, &TMorvel2::szybkoClicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TMorvel2::szybkoClicked(bool checked) {
    typ2_ = type2ForOptimised(checked);
    showProcedure();
}

// The procedure's button checked, "Szybko" as the procedure has it; W1 only with the optimised procedures.
void TMorvel2::showProcedure() {
    const Type2Choice& choice = type2Choice(typ2_);
    w1_->setEnabled(choice.optimised);
    (choice.button == Type2Button::Vectors ? w1_ : w2_)->setChecked(true);
    szybko_->setChecked(choice.optimised);
}

void TMorvel2::showEvent(QShowEvent* event) {
    showProcedure();
    (fastSlow_ ? first_ : second_)->setChecked(true);
    QDialog::showEvent(event);
}
