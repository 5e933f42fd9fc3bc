#pragma once
// UnseenPolicyBox: the choice of what a value becomes that a test document (or a document an encoding is
// applied to) holds and the training data never held: what the transformation writes for it (the program's
// way until now, the default), the missing-value mark, or an error that stops the run and changes nothing.
#include <QGroupBox>

#include "dataset/Encoding.h"

class QRadioButton;

class UnseenPolicyBox : public QGroupBox {
    Q_OBJECT
  public:
    // Titled "Wartość, której nie ma w pliku uczącym".
    explicit UnseenPolicyBox(QWidget* parent);

    UnseenPolicy policy() const;
    void setPolicy(UnseenPolicy policy);
    QRadioButton* button(UnseenPolicy policy) const { return buttons_[int(policy)]; }

  signals:
    // The user clicked a choice.
    void chosen(UnseenPolicy policy);

  private:
    QRadioButton* buttons_[3] = {};
};

// What the values became, for a person: "tak, jak zapisuje je transformacja", "jako wartość brakującą", ….
QString unseenPolicyText(UnseenPolicy policy);
