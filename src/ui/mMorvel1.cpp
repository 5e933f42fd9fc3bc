#include "ui/mMorvel1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tasks/WindowMessages.h"
#include "ui/TransformChoices.h"

TMorvel1::TMorvel1(Type1Mode& typ1, int& typ1Start, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      typ1_(typ1),
      typ1Start_(typ1Start) {
    setObjectName("Morvel1");
    setProperty("helpPage", QStringLiteral("type1.html#options"));
    setWindowTitle(QStringLiteral("Morvel1"));
    setModal(false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Opcje prostego zastępowania"), this);
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    auto* buttons = new QButtonGroup(this);
    auto radio = [&](int i, int row) {
        const Type1Choice& choice = kType1Choices[i];
        modes_[i] = new QRadioButton(QString::fromUtf8(choice.caption), group);
        modes_[i]->setObjectName(QString::fromLatin1(choice.name));
        buttons->addButton(modes_[i], i);
        grid->addWidget(modes_[i], row, 0, 1, 2);
        if (choice.continuation) {
            auto* more = new QLabel(QString::fromUtf8(choice.continuation), group);
            more->setIndent(22);
            grid->addWidget(more, row + 1, 0, 1, 2);
        }
    };
    radio(0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Za cechę oznaczoną jako a wstawiamy :"), group), 2, 0);
    edit_ = new QLineEdit(QStringLiteral("1"), group);
    edit_->setObjectName("REdit");
    edit_->setFixedWidth(60);
    grid->addWidget(edit_, 2, 1);
    radio(1, 3);
    radio(2, 5);
    radio(3, 7);
    radio(4, 8);
    modes_[1]->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), group);
    ok->setObjectName("OK");
    ok->setDefault(true);
    grid->addWidget(ok, 9, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &TMorvel1::okClicked);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TMorvel1::showEvent(QShowEvent* event) {
    edit_->setText(QString::number(typ1Start_));
    for (int i = 0; i < 5; ++i)
        if (kType1Choices[i].mode == typ1_) modes_[i]->setChecked(true);
    QDialog::showEvent(event);
}

void TMorvel1::okClicked() {
    for (int i = 0; i < 5; ++i)
        if (modes_[i]->isChecked()) typ1_ = kType1Choices[i].mode;
    bool number = false;
    const int start = edit_->text().trimmed().toInt(&number);
    if (!number) {
        reportError(QStringLiteral("To nie jest cyfra!!!"));
        return;
    }
    typ1Start_ = start;
    accept();
}

void TMorvel1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okClicked();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape closes without storing
}
