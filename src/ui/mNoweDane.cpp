/*
 * The dialog edits its own copy of four numbers: the counts of vectors, features and attributes,
 * and a flag for a random attribute count in each feature. OK reads the three counts and stops at
 * the first one it cannot read. Otherwise it stores the flag and replaces each count below 1 with
 * a default. Escape leaves -1 in the first number.
 */
#include "ui/mNoweDane.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"

namespace {
// The value any count of zero or less becomes; for example, 0 vectors typed becomes 10.
constexpr int kDefaultForNonPositive = 10;
}

TNoweDane::TNoweDane(const std::array<int, 4>& block, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      block_(block) {
    DialogForm* form =
        DialogForm::build(this, {QStringLiteral("Nowe losowe dane"), "NoweDane", "new-data.html", -1});
    form->onReturn([this] { okClicked(); });
    // Escape makes no document.
    form->onEscape([this] {
        block_[0] = -1;
        reject();
    });
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    const char* const labels[] = {"Liczba wektorów", "Liczba cech", "Liczba atrybutów"};
    for (int i = 0; i < 3; ++i) {
        // The edits are named Edit1 to Edit3 and start with the values passed in.
        const QByteArray name = "Edit" + QByteArray::number(i + 1);
        edits_[i] = labelledEdit(grid, i, QString::fromUtf8(labels[i]), name.constData(),
                                 QString::number(block_[std::size_t(i)]), group);
        edits_[i]->setFixedWidth(80);
    }
    edits_[0]->setAlignment(Qt::AlignRight);
    check_ = checkBox(QStringLiteral("Losowa liczba atrybutów w każdej cesze"), "CheckBox1", group);
    // The flag is checked whenever the fourth number is above 0.
    check_->setChecked(block_[3] > 0);
    grid->addWidget(check_, 3, 0, 1, 2);
    QPushButton* ok = okButton(group);
    grid->addWidget(ok, 4, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &TNoweDane::okClicked);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TNoweDane::okClicked() {
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = readInteger(edits_[i]->text());
        if (!value) {
            reportError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(edits_[i]->text()));
            return;
        }
        // Values are stored as they are read, so when the second edit is refused, the first count
        // is already in block_.
        block_[std::size_t(i)] = *value;
    }
    block_[3] = check_->isChecked() ? 1 : 0;
    // This runs after all three counts are read: -5 features becomes 10, so OK never leaves a
    // count below 1, nor the -1 that Escape sets.
    for (int i = 0; i < 3; ++i)
        if (block_[std::size_t(i)] <= 0) block_[std::size_t(i)] = kDefaultForNonPositive;
    accept();
}
