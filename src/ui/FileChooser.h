#pragma once
// The open and save dialogs of the main window. A test replaces the chooser to give the file name that a
// user would pick.
#include <QString>
#include <QStringList>
#include <functional>

struct FileRequest {
    bool save = false;
    QString title;
    QStringList filters;
    int filterIndex = 4;  // 1-based
    QString folder;       // initial folder, empty for none
    QString proposedName;
};

struct FileChoice {
    bool accepted = false;
    QString fileName;     // full path
    int filterIndex = 4;  // 1-based, as the dialog closed
};

using FileChooser = std::function<FileChoice(const FileRequest&)>;

// The file-type filters of the Open and Save As dialogs.
QStringList datasetFilters();
// The dialogs of the toolkit.
FileChoice chooseWithDialog(const FileRequest& request);
