/*
 * Beeps, then shows a modal warning box with one OK button and waits until it closes.
 */
#include "ui/Notice.h"

#include <QApplication>
#include <QMessageBox>

void notice(const QString& title, const QString& text, QWidget* parent) {
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}
