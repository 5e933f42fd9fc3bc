#include "ui/pEdycja.h"

#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/TextMessage.h"
#include "engine/RandomValues.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"
#include "ui/DialogInput.h"
#include "ui/Notice.h"
#include "ui/mDokument.h"

pEdycja::pEdycja(int col, int row, TDokument* document)
    : QDialog(document,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      doc_(document),
      row_(row - 1),
      col_(col - 1) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("pEdycja"));
    setProperty("helpPage", QStringLiteral("editing.html#cell-edit"));
    mApp& data = *document->dataset();
    build(QStringLiteral("Edycja ") + QFile::decodeName(QByteArray::fromStdString(data.fileName())),
          QStringLiteral("Edycja komórki %1*%2").arg(row_ + 1).arg(col_ + 1));
    QString text;
    currentText(text);
    showText(text);
    engine::seedRandom();
    const int r1 = engine::randomBelow(200), r2 = engine::randomBelow(200);
    move(259 + r1, 125 + r2);
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &pEdycja::tick);
    timer_->start();
}

void pEdycja::build(const QString& title, const QString& caption) {
    setDialogLook(this, title, 11);
    setFixedSize(192, 100);
    auto* group = new QGroupBox(caption, this);
    group->setGeometry(8, 4, 176, 87);
    edit_ = new QLineEdit(group);
    edit_->setGeometry(16, 20, 145, 25);

    edit_->setAccessibleName(caption);
    edit_->installEventFilter(this);
    ok_ = new QPushButton(QStringLiteral("OK"), group);
    ok_->setGeometry(16, 51, 145, 25);
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &pEdycja::accept);
    setTabOrder(edit_, ok_);
}

// A cell longer than the line edit holds is read no further than one character past that.
bool pEdycja::currentText(QString& text) const {
    if (!doc_ || doc_->isBusy()) return false;  // a task may be rewriting the table
    try {
        const std::string_view cell(doc_->dataset()->getTable()->cellText(row_, col_));
        text = fromCp1250(cell.substr(0, std::size_t(edit_->maxLength()) + 1));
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

bool pEdycja::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void pEdycja::tick() {
    if (!doc_) {
        close();
        return;
    }
    if (isActiveWindow()) return;
    ++ticks_;
    QString text;
    if (currentText(text)) showText(text);
    if (ticks_ >= kInactiveTicks) close();
}

void pEdycja::accept() {
    // Refused (a task works on the table, or a character the file cannot hold): the edit stays open.
    if (doc_) {
        const QString refusal = doc_->cellEditRefusal(edit_->text());
        if (!refusal.isEmpty()) return notice(QStringLiteral("Uwaga"), refusal, this);
    }
    hide();
    if (doc_ && !tooLong_) doc_->storeCellText(row_, col_, edit_->text(), this);
    timer_->stop();
    QDialog::accept();
}
