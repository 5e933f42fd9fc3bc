#include "ui/FileChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "tasks/TextCodec.h"

QStringList datasetFilters() {
    // Each description is followed by the patterns the dialog matches; the dialog shows the descriptions.
    return {QStringLiteral("Pliki KNN (*.d/*.t) (*.d *.t)"),
            QStringLiteral("Pliki FSM (*.data*.test) (*.data *.test)"),
            QStringLiteral("Pliki C4.5 (*.dat*.tes) (*.dat *.tes)"),
            QStringLiteral("Wszystkie pliki (*.*) (*)"),
            QStringLiteral("Pliki CSV (*.csv) (*.csv)"),
            QStringLiteral("Pliki ARFF (*.arff) (*.arff)")};
}

namespace {

// A choice of the dialog below its file type: a labelled list, the label its accessible name.
QComboBox* addChoice(QFileDialog& dialog, const QString& caption, const char* name,
                     const QStringList& items) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    auto* label = new QLabel(caption, &dialog);
    auto* box = new QComboBox(&dialog);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    label->setBuddy(box);
    if (grid) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    }
    return box;
}

// The 1-based number of the filter the dialog reports (without its patterns, as the dialog shows them when
// it hides the details), 0 when none.
int filterNumber(const QStringList& filters, const QString& selected) {
    for (int i = 0; i < int(filters.size()); ++i) {
        const QString& filter = filters[i];
        const qsizetype patterns = filter.lastIndexOf(QLatin1String(" ("));
        if (filter == selected ||
            (patterns > 0 && filter.endsWith(QLatin1Char(')')) && filter.left(patterns) == selected))
            return i + 1;
    }
    return 0;
}

// The suffix a name typed without one takes under the CSV and ARFF filters (the other filters leave
// names as typed, as they always did).
void followFilter(QFileDialog& dialog, const QStringList& filters) {
    auto apply = [&dialog, filters](const QString& filter) {
        const int index = filterNumber(filters, filter);
        dialog.setDefaultSuffix(index == int(FileFilter::Csv)    ? QStringLiteral("csv")
                                : index == int(FileFilter::Arff) ? QStringLiteral("arff")
                                                                 : QString());
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, apply);
    apply(dialog.selectedNameFilter());
}

bool endsWith(const QString& name, const char* suffix) {
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

}  // namespace

FileChoice chooseWithDialog(const FileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters[request.filterIndex - 1]);
    QComboBox* header = nullptr;
    QComboBox* encoding = nullptr;
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.proposedName);
        // The folder the file goes to, named as such.
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Zapisz w folderze:"));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Zapisz"));
        followFilter(dialog, request.filters);
        encoding = addChoice(dialog, QStringLiteral("&Kodowanie:"), "SaveEncoding",
                             {QStringLiteral("jak dokument (%1)").arg(encodingCaption(request.encoding)),
                              QStringLiteral("UTF-8"), QStringLiteral("Windows-1250")});
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        header = addChoice(
            dialog, QStringLiteral("&Pierwszy wiersz pliku CSV:"), "HeaderRow",
            {QStringLiteral("rozpoznaj"), QStringLiteral("nazwy atrybutów"), QStringLiteral("dane")});
        encoding =
            addChoice(dialog, QStringLiteral("&Kodowanie:"), "OpenEncoding",
                      {QStringLiteral("rozpoznaj"), QStringLiteral("UTF-8"), QStringLiteral("Windows-1250")});
    }
    FileChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (choice.accepted) choice.fileName = dialog.selectedFiles().first();
    choice.filterIndex = filterNumber(request.filters, dialog.selectedNameFilter());
    if (choice.filterIndex < 1) choice.filterIndex = request.filterIndex;
    if (header) choice.headerRow = HeaderRow(header->currentIndex());
    choice.encoding = EncodingChoice(encoding->currentIndex());
    return choice;
}

ReadOptions readOptions(const FileChoice& choice) {
    ReadOptions options;
    // A first row said to hold names, or data, is a CSV file's, as the batch tool's --header-row says.
    if (choice.filterIndex == int(FileFilter::Csv) || choice.headerRow != HeaderRow::Auto)
        options.layout = InputLayout::Csv;
    if (choice.filterIndex == int(FileFilter::Arff)) options.layout = InputLayout::Arff;
    options.headerRow = choice.headerRow;
    options.encoding = choice.encoding;
    return options;
}

std::optional<FormatType> saveLayout(const FileChoice& choice, FormatType current) {
    if (endsWith(choice.fileName, ".csv")) return FormatType::Csv;
    if (endsWith(choice.fileName, ".arff")) return FormatType::Arff;
    switch (FileFilter(choice.filterIndex)) {
        case FileFilter::Csv:
            return FormatType::Csv;
        case FileFilter::Arff:
            return FormatType::Arff;
        case FileFilter::Knn:
        case FileFilter::Fsm:
        case FileFilter::C45:
            // A file of another program saved as one of the program's own layouts takes that layout; a
            // document of those layouts keeps its own, as Save As always did.
            if (current != FormatType::Csv && current != FormatType::Arff) return std::nullopt;
            return FormatType(choice.filterIndex);
        default:
            return std::nullopt;
    }
}

TextEncoding saveEncoding(const FileChoice& choice, TextEncoding current) {
    switch (choice.encoding) {
        case EncodingChoice::Utf8:
            return TextEncoding::Utf8;
        case EncodingChoice::Cp1250:
            return TextEncoding::Cp1250;
        default:
            return current;
    }
}
