#pragma once
// FileCommands: the main window's commands on files: a new random dataset, Open (also of the files of the
// command line, a drop or the recent files), Save into the save folder and Save As, a pair's two files
// together. They keep the folders and the file-type filter in the user's settings.
#include <QObject>
#include <QStringList>
#include <string>
#include <string_view>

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
    // "&Otwórz...": the open dialog, then openFile.
    void open();
    // Opens a file as Open does (its folder becomes LoadPath, pairs are formed); nullptr when it is no file.
    TDokument* openFile(const QString& fileName);
    // Opens the files in order; a "Błąd" box names those not found.
    void openFiles(const QStringList& fileNames);
    // "&Zapisz": the active document (and its partner) into the save folder.
    void save();
    // "Zapisz &Jako...": under a chosen name; the partner of a pair takes the name with its own suffix.
    void saveAs();
    // The document alone into the save folder under its file name (a save before closing).
    void saveToFolder(TDokument* document);

  signals:
    // A file was opened (its full path).
    void opened(const QString& path);

  private:
    std::string inSaveFolder(std::string_view name) const;
    void startWrite(const std::string& path, TDokument* document);
    void startPairWrite(TDokument* document, const std::string& path, TDokument* partner,
                        const std::string& partnerPath);

    MorvelSettings& settings_;
    const FileChooser& chooser_;
    DocumentArea* area_;
    QWidget* parent_;
};
