#pragma once
// TmMorvel: the main window. The frame of the document windows (DocumentArea); it keeps the user's
// settings, offers the commands of the menus and the toolbar from one table, switches them as the active
// document is busy or idle, shows hints, status texts and notes, and receives the messages of the tasks and
// the documents. The commands themselves are the files' (FileCommands), the data's (EditCommands), the
// encodings' and the history script's (EncodingCommands) and the history's (HistoryCommands).
#include <QMainWindow>
#include <QPointer>
#include <vector>

#include "tasks/WindowMessages.h"
#include "ui/FileChooser.h"
#include "ui/MorvelSettings.h"

class DocumentArea;
class EditCommands;
class EncodingCommands;
class FileCommands;
class GridCommands;
class HistoryCommands;
class MainDesktop;
class MainMenus;
class NoteLabel;
class QAction;
class QMenu;
class TDokument;

class TmMorvel : public QMainWindow, public MessageTarget {
    Q_OBJECT
  public:
    explicit TmMorvel(QWidget* parent = nullptr);
    ~TmMorvel() override;

    long handleMessage(Msg msg, long wParam, long lParam) override;

    // Asks every document to close (a busy one refuses) and writes the settings; true when all closed.
    bool closeAll();
    void enableCommands();
    void disableCommands();

    std::vector<TDokument*> documents() const;  // in the frame's child order
    TDokument* activeDocument() const;
    DocumentArea* area() const { return area_; }
    FileCommands* files() const { return files_; }
    EditCommands* edits() const { return edits_; }
    EncodingCommands* encodings() const { return encodings_; }
    HistoryCommands* history() const { return history_; }
    GridCommands* gridCommands() const { return grid_; }

    MorvelSettings& settings() { return settings_; }
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    QString statusText() const;
    // The status bar's note on undo and redo (a change too large to keep, a step of a pair refused).
    QString historyNote() const;
    // What the last read or write of the active document's file had to tell the user, or empty.
    QString fileNote() const;
    // What the last command had to say of its result: where a save or the PCA log went, how many cells a
    // replacement changed, that a pair's partner was marked too.
    QString commandNote() const;
    void setCommandNote(const QString& note);
    QAction* action(const char* name) const;  // by the command's name, e.g. "Save1", "Trans1"
    QMenu* windowMenu() const;
    MainDesktop* desktop() const { return desktop_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildActions();
    void documentAdded(TDokument* document);
    void setStatus(const QString& text);
    long onCommandState(long wParam);
    long onStatusText(long wParam, long lParam);
    long onPartnerFormat(long pairNumber, long formatAndTest);
    long onBusyAll(long wParam);

    MorvelSettings settings_;
    FileChooser chooser_ = chooseWithDialog;
    DocumentArea* area_ = nullptr;
    FileCommands* files_ = nullptr;
    EditCommands* edits_ = nullptr;
    EncodingCommands* encodings_ = nullptr;
    HistoryCommands* history_ = nullptr;
    GridCommands* grid_ = nullptr;
    MainMenus* menus_ = nullptr;
    NoteLabel* historyNote_ = nullptr;
    NoteLabel* fileNote_ = nullptr;  // what the last read or write of a file had to tell
    NoteLabel* commandNote_ = nullptr;
    bool saveByKey_ = false;  // the Save command comes from its key
    MainDesktop* desktop_ = nullptr;
};
