/*
 * Edits one cell in a small dialog placed at a random offset. The dialog reads the cell's text, up
 * to a little past what the line edit holds, and refreshes it on a timer while inactive. accept
 * hands the text to store_. guard_ follows the document's object, so once it is gone nothing is
 * read or stored, and the next tick closes the dialog.
 */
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
    QString text;
    currentText(text);
    showText(text);
    engine::seedRandom();
    const int r1 = engine::randomBelow(200), r2 = engine::randomBelow(200);
    // The window opens at a random offset from (259, 125), so several edit windows do not stack
    // exactly.
    move(259 + r1, 125 + r2);
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &pEdycja::tick);
    timer_->start();
}

void pEdycja::build(const QString& title, const QString& caption) {
    DialogForm* form = DialogForm::build(this, {title, "pEdycja", "editing.html#cell-edit", 11});
    form->onReturn([this] { accept(); });
    // Esc accepts too, so it stores the text just as Enter does.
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

// A cell longer than the line edit holds is read no further than one character past that.
bool pEdycja::currentText(QString& text) const {
    if (!guard_ || doc_->isBusy()) return false;  // a task may be rewriting the table
    try {
        const mApp& data = *doc_->dataset();
        // A UTF-8 letter takes up to four bytes.
        const std::size_t most =
            (std::size_t(edit_->maxLength()) + 1) * (data.encoding() == TextEncoding::Utf8 ? 4 : 1);
        const std::string_view cell(data.getTable()->cellText(row_, col_));
        text = fromDocument(cell.substr(0, most), data.encoding());
        return true;
    } catch (const TextMessage&) {
        return false;
    }
}

// A text the line edit cannot hold whole is shown from its beginning and cannot be changed here: storing
// the part shown would cut the cell.
void pEdycja::showText(const QString& text) {
    tooLong_ = text.size() > edit_->maxLength();
    edit_->setReadOnly(tooLong_);
    edit_->setToolTip(tooLong_
                          ? QStringLiteral("Komórka jest dłuższa niż %1 znaków: okno edycji pokazuje jej "
                                           "początek i jej nie zmieni.")
                                .arg(edit_->maxLength())
                          : QString());
    edit_->setText(text.left(edit_->maxLength()));
}

void pEdycja::tick() {
    if (!guard_) {
        close();
        return;
    }
    // Ticks count only while the window is inactive and are never reset. The sixth inactive tick
    // in all, not the sixth in a row, closes the window.
    if (isActiveWindow()) return;
    ++ticks_;
    QString text;
    if (currentText(text)) showText(text);
    // close() rejects the dialog, so the timed close stores nothing.
    if (ticks_ >= kInactiveTicks) close();
}

void pEdycja::accept() {
    // With the document gone or the cell too long, nothing is stored and the window closes. A
    // refused store returns early and keeps it open.
    if (guard_ && !tooLong_ && !store_(edit_->text(), this)) return;  // refused: the edit stays open
    hide();
    // The timer stops so that no tick runs after accepting.
    timer_->stop();
    QDialog::accept();
}
