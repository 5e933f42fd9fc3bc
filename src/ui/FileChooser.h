#pragma once
// The open and save dialogs of the main window. A test replaces the chooser to give the file name that a
// user would pick. Besides the file, the open dialog asks how to read it (whether a CSV file's first row
// names the attributes, which encoding the file is in) and the save dialog which encoding to write.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string_view>

#include "core/TextEncoding.h"
#include "core/mStruct.h"
#include "io/ReadOptions.h"

// The filters by their 1-based index: the first four as the program always had them, then the files of
// other programs.
enum class FileFilter { Knn = 1, Fsm = 2, C45 = 3, All = 4, Csv = 5, Arff = 6 };

struct FileRequest {
    bool save = false;
    QString title;
    QStringList filters;
    int filterIndex = 4;  // 1-based
    QString folder;       // initial folder, empty for none
    QString proposedName;
    // Save: the encoding the document is in (the dialog's first choice keeps it).
    TextEncoding encoding = TextEncoding::Cp1250;
};

struct FileChoice {
    bool accepted = false;
    QString fileName;     // full path
    int filterIndex = 4;  // 1-based, as the dialog closed
    // Open: whether a CSV file's first row names the attributes (Auto: as the file shows).
    HeaderRow headerRow = HeaderRow::Auto;
    // Open: the file's encoding (Auto: told apart from its bytes). Save: the encoding to write (Auto: the
    // document's).
    EncodingChoice encoding = EncodingChoice::Auto;
};

using FileChooser = std::function<FileChoice(const FileRequest&)>;

// The file-type filters of the Open and Save As dialogs.
QStringList datasetFilters();
// The dialogs of the toolkit.
FileChoice chooseWithDialog(const FileRequest& request);

// How Open reads the chosen file: as ARFF under its filter, as CSV under its filter or when the user said
// what the first row holds (else as the file shows), with the first row and the encoding as chosen.
ReadOptions readOptions(const FileChoice& choice);
// The layout Save As writes a document of layout `current` in: CSV or ARFF for a name ending in ".csv" or
// ".arff" or under those filters, and for a CSV or ARFF document saved under the KNN, FSM or C4.5 filter
// that layout; none when the document keeps its own.
std::optional<FormatType> saveLayout(const FileChoice& choice, FormatType current);
// The encoding Save As writes a document of encoding `current` in.
TextEncoding saveEncoding(const FileChoice& choice, TextEncoding current);
