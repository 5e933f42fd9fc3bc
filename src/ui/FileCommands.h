#pragma once
// FileCommands: the main window's commands on files: a new random dataset, Open (also of the files of the
// command line, a drop or the recent files), Save into the save folder and Save As, a pair's two files
// together. They keep the folders and the file-type filter in the user's settings.
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/ReadOptions.h"
#include "ui/FileChooser.h"

class DocumentArea;
class TDokument;
struct MorvelSettings;

class FileCommands : public QObject {
    Q_OBJECT
  public:
    // chooser: the open and save dialogs, read at each command. parent: the main window.
    FileCommands(MorvelSettings& settings, const FileChooser& chooser, DocumentArea* area, QWidget* parent);

    // "&Nowy": the size dialog, then a new document of random data.
    void newData();
    // "&Otwórz...": the open dialog, then openFile with what the dialog said of reading the file.
    void open();
    // Opens a file as Open does (its folder becomes LoadPath, pairs are formed); nullptr when it is no file.
    TDokument* openFile(const QString& fileName, const ReadOptions& options = {});
    // Opens the files in order; a "Błąd" box names those not found.
    void openFiles(const QStringList& fileNames);
    // "&Zapisz" from the menu: the active document (and its partner) into the save folder.
    void save();
    // "&Zapisz" by its key Ctrl+Z: the first time in a run that it would write over a file, it asks first
    // (Ctrl+Z is undo in other programs); undo runs when the user takes the last change back instead.
    void saveByKey(const std::function<void()>& undo);
    // "Zapisz &Jako...": under a chosen name; the partner of a pair takes the name with its own suffix. The
    // CSV and ARFF filters (or a name ending in ".csv" or ".arff") give the documents that layout, and the
    // encoding chosen is made theirs before they are written (both changes can be taken back).
    void saveAs();
    // The document alone into the save folder under its file name (a save before closing).
    void saveToFolder(TDokument* document);

  signals:
    // A file was opened (its full path).
    void opened(const QString& path);
    // What a command had to say of its result (where a save went), for the status bar.
    void note(const QString& text);

  private:
    std::string inSaveFolder(std::string_view name) const;
    // The command note of a save: the save folder and the files written there.
    void noteSaved(const std::vector<TDokument*>& documents);
    void startWrite(const std::string& path, TDokument* document);
    void startPairWrite(TDokument* document, const std::string& path, TDokument* partner,
                        const std::string& partnerPath);
    // Save As once the encoding is settled: the layout chosen (none: the documents keep theirs), the new
    // name, then the files.
    void settleSaveAs(TDokument* document, TDokument* partner, std::optional<FormatType> layout,
                      const std::string& path);
    void writeAs(TDokument* document, TDokument* partner, const std::string& path);

    MorvelSettings& settings_;
    const FileChooser& chooser_;
    DocumentArea* area_;
    QWidget* parent_;
    bool saveKeySettled_ = false;  // the user answered the Ctrl+Z question in this run
};

// A file name as the program's files take it (the local 8-bit form), and back.
std::string localFileName(const QString& path);
QString shownFileName(std::string_view path);

// The folder a document's own file lies in (the save folder for a name without one, or one that cannot be
// written), for the files written beside it.
QString documentFolder(const TDokument* document, const MorvelSettings& settings);
