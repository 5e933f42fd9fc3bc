/*
 * Keeps a window's plain text in step with the system clipboard. setText() is the single way text
 * enters: into the editor while the window is visible, or into hiddenText_ otherwise. windowText()
 * reads from the same place and turns every line end into CR LF. Showing the window reloads the
 * clipboard, and closing it writes the editor back only when its document was modified.
 */
#include "ui/mSchowek.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "tasks/TextCodec.h"
#include "ui/WindowRole.h"

namespace {

// Lines ended by CR LF, whatever ended them (CR LF, LF or CR), as the editor splits them.
QString withCrLf(QString text) {
    // The order matters. CR LF pairs collapse first, so "a\r\nb" gives one break and not two. Lone
    // CRs and paragraph separators then become LF, and every LF finally becomes CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

}  // namespace

TSchowek::TSchowek(QWidget* parent) : QWidget(parent, Qt::Window) {
    announceAsWindow(this);  // before anything asks a screen reader's view of the window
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
    layout->addWidget(edit_);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    reload();
}

void TSchowek::setText(const QString& text) {
    if (isVisible()) {
        edit_->setPlainText(text);
        // Loaded text counts as unmodified, so closing right afterwards does not copy the same
        // text back.
        edit_->document()->setModified(false);
    } else {
        hiddenText_ = text;
    }
}

QString TSchowek::windowText() const {
    return withCrLf(isVisible() ? edit_->toPlainText() : hiddenText_);
}

void TSchowek::reload() {
    setText(QGuiApplication::clipboard()->text());
}

void TSchowek::copyAll() {
    QGuiApplication::clipboard()->setText(windowText());
    // The editor now matches the clipboard, so closeEvent will not copy it a second time.
    edit_->document()->setModified(false);
}

std::string TSchowek::takeText(TextEncoding encoding) const {
    return toDocument(windowText(), encoding);
}

void TSchowek::setCopied(const std::string& text, TextEncoding encoding) {
    const QString copied = fromDocument(text, encoding);
    setText(copied);
    // The window and the clipboard get the same decoded text.
    QGuiApplication::clipboard()->setText(copied);
}

void TSchowek::showEvent(QShowEvent* event) {
    // Clearing frees the held copy. reload() then fills the editor from the clipboard, since the
    // window is visible by now.
    hiddenText_.clear();
    reload();
    QWidget::showEvent(event);
}

void TSchowek::closeEvent(QCloseEvent* event) {
    // Only edits go back: a clipboard that another program filled meanwhile is left alone.
    if (edit_->document()->isModified()) copyAll();
    QWidget::closeEvent(event);
}
