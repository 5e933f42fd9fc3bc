/*
 * Helpers shared by the dialogs: number parsing that tries several locales, a warning box, tab
 * order and a bold title look.
 */
#include "ui/DialogInput.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

int readInteger(const QString& text, bool* ok) {
    return text.trimmed().toInt(ok);
}

double readReal(const QString& text, bool* ok) {
    const QString typed = text.trimmed();
    // Tries the user's locale, then Polish, then C. For example, "2,5" fails under an English
    // locale, where the comma is a group separator, and is read as 2.5 by the Polish locale.
    for (QLocale locale : {QLocale(), QLocale(QLocale::Polish), QLocale::c()}) {
        locale.setNumberOptions(QLocale::RejectGroupSeparator);  // "1,7" is never seventeen
        const double value = locale.toDouble(typed, ok);
        if (*ok) return value;
    }
    // Reached only when all three locales fail; *ok is then false from the last attempt.
    return 0;
}

void showAttention(QWidget* parent, const QString& text, bool beep) {
    if (beep) QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Uwaga"), text, QMessageBox::Ok, parent);
    box.exec();
}

void setTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // Each widget is placed after the one before it. A single widget leaves the order
        // unchanged.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void setDialogLook(QWidget* window, const QString& title, int pixelSize) {
    window->setWindowTitle(title);
    window->setAccessibleName(title);
    QFont bold = window->font();
    // A pixelSize of 0 keeps the window's font size and only makes the font bold.
    if (pixelSize > 0) bold.setPixelSize(pixelSize);
    bold.setBold(true);
    window->setFont(bold);
}
