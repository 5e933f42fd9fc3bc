/*
 * Builds the parts that dialogs share. build() names the dialog, stores its help page as a
 * property, and sets its title and font. It also attaches a DialogForm that turns key presses on
 * the dialog itself into the handlers given by onReturn and onEscape. The free helpers create
 * named controls whose accessible names follow their captions, link labels to edits and chain the
 * tab order. readInteger and readReal parse typed text, and NumberField applies them to the text
 * of one edit.
 */
#include "ui/DialogKit.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

DialogForm::DialogForm(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
}

DialogForm* DialogForm::build(QDialog* dialog, const FormLook& look) {
    auto* form = new DialogForm(dialog);
    dialog->setObjectName(QString::fromLatin1(look.objectName));
    dialog->setProperty("helpPage", QString::fromLatin1(look.helpPage));
    form->setTitle(look.title);
    // A pixelSize of -1 leaves the font alone, 0 makes the current font bold at its size, and 11
    // makes it bold at 11 pixels.
    if (look.pixelSize >= 0) {
        QFont bold = dialog->font();
        if (look.pixelSize > 0) bold.setPixelSize(look.pixelSize);
        bold.setBold(true);
        dialog->setFont(bold);
    }
    return form;
}

void DialogForm::setTitle(const QString& title) {
    dialog_->setWindowTitle(title);
    dialog_->setAccessibleName(title);
}

// The keys that reach the dialog: those its controls did not take.
bool DialogForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != dialog_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && return_) {
        return_();
        return true;
    }
    // Without onEscape the key passes on to the dialog's own handling. After onEscape(nullptr),
    // escapeSet_ is true but escape_ is empty, so the key is swallowed and nothing runs.
    if (key == Qt::Key_Escape && escapeSet_) {
        if (escape_) escape_();
        return true;
    }
    return false;
}

QRadioButton* radioButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    return button;
}

QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(caption);
    return box;
}

QPushButton* okButton(QWidget* parent, const char* name, const QString& caption) {
    auto* ok = new QPushButton(caption, parent);
    ok->setObjectName(QString::fromLatin1(name));
    ok->setAccessibleName(caption);
    ok->setDefault(true);
    return ok;
}

QLineEdit* labelledEdit(QLabel* label, const char* name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The label's mnemonic marker is dropped, so the caption "&Kolumna" gives the accessible name
    // "Kolumna".
    edit->setAccessibleName(label->text().remove(QLatin1Char('&')));
    label->setBuddy(edit);
    return edit;
}

QLineEdit* labelledEdit(QGridLayout* grid, int row, const QString& caption, const char* name,
                        const QString& text, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    QLineEdit* edit = labelledEdit(label, name, text, parent);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void setTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // Each widget is linked to the one before it, so {a, b, c} sets a then b, and b then c. An
        // empty or one-item list sets nothing.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

std::optional<int> readInteger(const QString& text) {
    bool ok = false;
    // Blanks around the number are trimmed, so " 42 " reads 42, while "4.2" or an empty text gives
    // no value.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> readReal(const QString& text) {
    const QString typed = text.trimmed();
    // The first locale that reads the whole text wins. Under an English system locale "1,7" fails,
    // because its comma is a group separator and those are rejected; the Polish locale then reads
    // it as 1.7.
    for (QLocale locale : {QLocale(), QLocale(QLocale::Polish), QLocale::c()}) {
        locale.setNumberOptions(QLocale::RejectGroupSeparator);  // "1,7" is never seventeen
        bool ok = false;
        const double value = locale.toDouble(typed, &ok);
        if (ok) return value;
    }
    return std::nullopt;
}

std::optional<int> NumberField::integer() const {
    return readInteger(edit_->text());
}

std::optional<double> NumberField::real() const {
    return readReal(edit_->text());
}

void NumberField::reset() const {
    edit_->setText(fallback_);
}
