#include "ui/mNoweDane.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tasks/WindowMessages.h"

namespace {
constexpr int kDefaultForNonPositive = 10;
}

TNoweDane::TNoweDane(std::array<int, 4>& block, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      block_(block) {
    setObjectName("NoweDane");
    setProperty("helpPage", QStringLiteral("new-data.html"));
    setWindowTitle(QStringLiteral("Nowe losowe dane"));
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    const char* const labels[] = {"Liczba wektorów", "Liczba cech", "Liczba atrybutów"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), group), i, 0);
        edits_[i] = new QLineEdit(QString::number(block_[std::size_t(i)]), group);
        edits_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edits_[i]->setFixedWidth(80);
        grid->addWidget(edits_[i], i, 1);
    }
    edits_[0]->setAlignment(Qt::AlignRight);
    check_ = new QCheckBox(QStringLiteral("Losowa liczba atrybutów w każdej cesze"), group);
    check_->setObjectName("CheckBox1");
    check_->setChecked(block_[3] > 0);
    grid->addWidget(check_, 3, 0, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"), group);
    ok->setObjectName("OK");
    ok->setDefault(true);
    grid->addWidget(ok, 4, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &TNoweDane::okClicked);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TNoweDane::okClicked() {
    for (int i = 0; i < 3; ++i) {
        bool number = false;
        const int value = edits_[i]->text().trimmed().toInt(&number);
        if (!number) {
            reportError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(edits_[i]->text()));
            return;
        }
        block_[std::size_t(i)] = value;
    }
    block_[3] = check_->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (block_[std::size_t(i)] <= 0) block_[std::size_t(i)] = kDefaultForNonPositive;
    accept();
}

void TNoweDane::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        block_[0] = -1;
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}
