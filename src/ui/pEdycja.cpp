#include "ui/pEdycja.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/TextMessage.h"
#include "dataset/mApp.h"
#include "engine/RandomValues.h"
#include "tasks/TaskDocument.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/DialogKit.h"

pEdycja::pEdycja(TaskDocument* document, int row, int col, Store store, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      doc_(document),
      guard_(document->object()),
      row_(row),
      col_(col),
      store_(std::move(store)) {
    setAttribute(Qt::WA_DeleteOnClose);
    build(QStringLiteral("Edycja ") +
              QFile::decodeName(QByteArray::fromStdString(document->dataset()->fileName())),
          QStringLiteral("Edycja komórki %1*%2").arg(row_ + 1).arg(col_ + 1));
    currentText(shown_);
    edit_->setText(shown_);
    engine::seedRandom();
    const int r1 = engine::randomBelow(200), r2 = engine::randomBelow(200);
    move(259 + r1, 125 + r2);
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &pEdycja::tick);
    timer_->start();
}

void pEdycja::build(const QString& title, const QString& caption) {
    DialogForm* form = DialogForm::build(this, {title, "pEdycja", "editing.html#cell-edit", 11});
    form->onReturn([this] { accept(); });
    form->onEscape([this] { accept(); });
    setFixedSize(192, 100);
    auto* group = new QGroupBox(caption, this);
    group->setGeometry(8, 4, 176, 87);
    edit_ = new QLineEdit(group);
    edit_->setGeometry(16, 20, 145, 25);
    edit_->setAccessibleName(caption);
    ok_ = okButton(group, "");
    ok_->setGeometry(16, 51, 145, 25);
    connect(ok_, &QPushButton::clicked, this, &pEdycja::accept);
    setTabOrder(edit_, ok_);
}

bool pEdycja::currentText(QString& text) const {
    if (!guard_ || doc_->isBusy()) return false;  // a task may be rewriting the table
    try {
        text = fromCp1250(doc_->dataset()->getTable()->cellText(row_, col_));
        return true;
    } catch (const TextMessage&) {
        return false;
    }
}

void pEdycja::tick() {
    if (!guard_) {
        close();
        return;
    }
    if (isActiveWindow()) return;
    ++ticks_;
    if (currentText(shown_)) edit_->setText(shown_);
    if (ticks_ >= kInactiveTicks) close();
}

void pEdycja::accept() {
    if (guard_ && !store_(edit_->text(), this)) return;  // refused: the edit stays open
    hide();
    timer_->stop();
    QDialog::accept();
}
