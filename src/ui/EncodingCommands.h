#pragma once
// EncodingCommands: the main window's commands that carry the active document's work to other files:
// "Zapisz kodowanie…" (the encoding of its last transformation, standardization or applied encoding, as
// an encoding file), "Zastosuj kodowanie…" (an encoding file applied to it, one step) and "Zapisz historię
// jako skrypt…" (its history as a shell script of morvel-batch commands).
#include <QObject>
#include <memory>

#include "ui/FileChooser.h"

class DocumentArea;
class TDokument;
struct Encoding;
struct MorvelSettings;

class EncodingCommands : public QObject {
    Q_OBJECT
  public:
    // chooser: the file dialogs, read at each command. parent: the main window.
    EncodingCommands(DocumentArea* area, MorvelSettings& settings, const FileChooser& chooser,
                     QWidget* parent);

    void saveEncoding();
    // Applies with the unseen policy of the settings; the values the encoding never saw are shown.
    void applyEncoding();
    void saveHistoryScript();

  signals:
    // Where a file went, what the applied encoding found, for the status bar.
    void note(const QString& text);

  private:
    // The file name the user chose in a dialog of the document's folder, with the suffix added when the
    // name has none; empty when the dialog was cancelled.
    QString chooseFile(const TDokument& document, bool save, const QString& title, const QString& filter,
                       const QString& suffix);

    DocumentArea* area_;
    MorvelSettings& settings_;
    const FileChooser& chooser_;
    QWidget* parent_;
};

// The encoding of the document's newest change that has one (its last transformation, standardization or
// applied encoding, a change not taken back); none when no such change is in its history.
std::shared_ptr<const Encoding> lastEncoding(const TDokument& document);
