/*
 * Builds a group of three radio buttons for the unseen-value policy and stores each button at its
 * policy's integer value, so policy() and setPolicy() convert between buttons and policies by
 * index alone. chosen() is emitted only on a user's click; setPolicy() checks a button without
 * emitting it.
 */
#include "ui/UnseenPolicyBox.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/DialogKit.h"

UnseenPolicyBox::UnseenPolicyBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Wartość, której nie ma w pliku uczącym"), parent) {
    setObjectName("UnseenPolicy");
    auto* column = new QVBoxLayout(this);
    const struct {
        UnseenPolicy policy;
        const char* caption;
        const char* name;
    } choices[] = {
        {UnseenPolicy::AsTransformed, "Zapisz ją tak, jak zapisuje ją transformacja", "UnseenAsTransformed"},
        {UnseenPolicy::Missing, "Zapisz ją jako wartość brakującą", "UnseenMissing"},
        {UnseenPolicy::Error, "Przerwij: to błąd (plik zostaje bez zmian)", "UnseenError"},
    };
    for (const auto& c : choices) {
        QRadioButton* b = radioButton(QString::fromUtf8(c.caption), c.name, this);
        // The policy's integer value is the slot, so each policy must convert to 0, 1 or 2.
        buttons_[int(c.policy)] = b;
        column->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, p = c.policy] { emit chosen(p); });
    }
    // Checks the button stored at index 0, so the box starts with one choice checked.
    buttons_[0]->setChecked(true);
}

UnseenPolicy UnseenPolicyBox::policy() const {
    for (int i = 0; i < 3; ++i)
        if (buttons_[i]->isChecked()) return UnseenPolicy(i);
    // Reached only when no button is checked.
    return UnseenPolicy::AsTransformed;
}

void UnseenPolicyBox::setPolicy(UnseenPolicy policy) {
    buttons_[int(policy)]->setChecked(true);
}

QString unseenPolicyText(UnseenPolicy policy) {
    switch (policy) {
        case UnseenPolicy::Missing:
            return QStringLiteral("jako wartość brakującą");
        case UnseenPolicy::Error:
            return QStringLiteral("jako błąd: dokument bez zmian");
        case UnseenPolicy::AsTransformed:
            break;
    }
    return QStringLiteral("tak, jak zapisuje je transformacja");
}
