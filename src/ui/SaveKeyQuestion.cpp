/*
 * Builds a modal question box that names the files about to be overwritten. It offers save, undo
 * and cancel buttons plus a check box that turns the question off, then maps the clicked button to
 * a SaveKeyAnswer. The caller gets the check box state through dontAskAgain when it passes a
 * pointer.
 */
#include "ui/SaveKeyQuestion.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

SaveKeyAnswer askAboutSaveKey(QWidget* parent, const SaveKeyQuestion& question, bool* dontAskAgain) {
    const QString files = question.files.join(QStringLiteral(" i "));
    // More than one name takes the plural sentence, with the names joined by " i ", e.g. "a.d i
    // a.t".
    const QString what =
        question.files.size() > 1
            ? QStringLiteral("Pliki %1 w folderze %2 zostaną nadpisane.").arg(files, question.folder)
            : QStringLiteral("Plik %1 w folderze %2 zostanie nadpisany.").arg(files, question.folder);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Morvel"),
                    QStringLiteral("Klawisze Ctrl+Z zapisują w tym programie dane („Zapisz”).\n") + what +
                        QStringLiteral("\n\nCofnięcie ostatniej zmiany to Alt+Backspace."),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("SaveKeyQuestion"));
    QPushButton* save = box.addButton(QStringLiteral("Zapisz"), QMessageBox::AcceptRole);
    QPushButton* undo = box.addButton(QStringLiteral("Cofnij zmianę"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    // Undo stays in the box but is greyed out when there is no change to take back.
    undo->setEnabled(question.canUndo);
    // Enter does nothing the user did not choose: a key pressed by habit writes over no file.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    auto* never = new QCheckBox(QStringLiteral("Nie pytaj więcej"), &box);
    box.setCheckBox(never);
    box.exec();
    // The check box is reported whichever way the dialog ended, Cancel and Escape included.
    if (dontAskAgain) *dontAskAgain = never->isChecked();
    if (box.clickedButton() == save) return SaveKeyAnswer::Save;
    if (box.clickedButton() == undo) return SaveKeyAnswer::Undo;
    // Cancel, Escape and any other ending all fall through to Cancel.
    return SaveKeyAnswer::Cancel;
}
