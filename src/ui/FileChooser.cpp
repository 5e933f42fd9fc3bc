#include "ui/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

QStringList datasetFilters() {
    // Each description is followed by the patterns the dialog matches; the dialog shows the descriptions.
    return {QStringLiteral("Pliki KNN (*.d/*.t) (*.d *.t)"),
            QStringLiteral("Pliki FSM (*.data*.test) (*.data *.test)"),
            QStringLiteral("Pliki C4.5 (*.dat*.tes) (*.dat *.tes)"),
            QStringLiteral("Wszystkie pliki (*.*) (*)")};
}

FileChoice chooseWithDialog(const FileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters[request.filterIndex - 1]);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.proposedName);
        // The folder the file goes to, named as such.
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Zapisz w folderze:"));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Zapisz"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    FileChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (choice.accepted) choice.fileName = dialog.selectedFiles().first();
    choice.filterIndex = int(request.filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (choice.filterIndex < 1) choice.filterIndex = request.filterIndex;
    return choice;
}
