#include "ui/mSchowek.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "tasks/TextCodec.h"

TSchowek::TSchowek(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Schowek");
    setWindowTitle(QStringLiteral("Schowek"));
    setProperty("helpPage", QStringLiteral("editing.html#clipboard"));
    setAccessibleName(windowTitle());
    resize(480, 320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName("RichEdit1");
    edit_->setAccessibleName(QStringLiteral("Schowek"));
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setTabChangesFocus(false);
    layout->addWidget(edit_);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    reload();
}

void TSchowek::reload() {
    edit_->setPlainText(QGuiApplication::clipboard()->text());
    edit_->document()->setModified(false);
}

QString TSchowek::windowText() const {
    QString text = edit_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TSchowek::copyAll() {
    QGuiApplication::clipboard()->setText(windowText());
    edit_->document()->setModified(false);
}

std::string TSchowek::takeText() const {
    return toCp1250(windowText());
}

void TSchowek::setCopied(const std::string& text) {
    const QString shown = fromCp1250(text);
    edit_->setPlainText(shown);
    // The text itself, not the window's rendering of it, so that its line ends are kept.
    QGuiApplication::clipboard()->setText(shown);
    edit_->document()->setModified(false);
}

void TSchowek::showEvent(QShowEvent* event) {
    reload();
    QWidget::showEvent(event);
}

void TSchowek::closeEvent(QCloseEvent* event) {
    // Only edits go back: a clipboard that another program filled meanwhile is left alone.
    if (edit_->document()->isModified()) copyAll();
    QWidget::closeEvent(event);
}
