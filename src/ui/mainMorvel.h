#pragma once
// TmMorvel: the main window. The frame of the document windows; it keeps the user's settings, offers the
// commands of the menus and the toolbar, shows hints and status texts, and knows the training/test pairs.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

#include "dataset/BlockSteps.h"
#include "tasks/WindowMessages.h"
#include "ui/FileChooser.h"
#include "ui/MorvelSettings.h"

class AttributePanel;
class HelpDesk;
class QAction;
class QLabel;
class NoteLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class RecentFiles;
class TableStatus;
class TDokument;
class TMorvel1;
class TMorvel2;
class WindowList;
class TSchowek;

class TmMorvel : public QMainWindow, public MessageTarget {
    Q_OBJECT
  public:
    explicit TmMorvel(QWidget* parent = nullptr);
    ~TmMorvel() override;

    long handleMessage(Msg msg, long wParam, long lParam) override;

    // ---- commands ----
    void newData();
    void open();
    // "Zapisz" from the menu: writes the active document (and its partner) into the save folder.
    void save();
    // "Zapisz" by its key Ctrl+Z: the first time in a run that it would write over a file, it asks first
    // (Ctrl+Z is undo in other programs).
    void saveByKey();
    void saveAs();
    // The type-1 or type-2 transformation of the active document, of its pair when it has a partner open.
    void transform(const TransformSettings& settings);
    // ---- editing commands (MainEditCommands.cpp) ----
    void cut();
    void copy();
    void paste();
    void showClipboard();
    void pca();
    void showOptions1();
    void showOptions2();
    void tileOneUnderAnother();
    void tileSideBySide();
    void cascade();
    // Asks every document to close (a busy one refuses) and writes the settings; true when all closed.
    bool closeAll();
    // Takes the active document's newest change back, or does the last one taken back again; a change of a
    // pair on both documents.
    void undo();
    void redo();

    // ---- the grid's own commands on the active document (MainGridCommands.cpp) ----
    // "Kopiuj zaznaczenie": the selected block on the system clipboard as tab-separated text.
    void copyBlock();
    // "Wklej w zaznaczenie": the clipboard's tab-separated block over the cells from the selection's first.
    void pasteBlock();
    // "Wyczyść zaznaczenie": the missing mark in every selected cell.
    void clearBlock();
    // "Sortuj rosnąco", "Sortuj malejąco": the rows by the column of the current cell.
    void sortRows(SortOrder order);
    AttributePanel* attributePanel() const { return attributes_; }
    TableStatus* tableStatus() const { return tableStatus_; }

    void enableCommands();
    void disableCommands();

    // ---- documents and pairs ----
    std::vector<TDokument*> documents() const;  // in the frame's child order
    TDokument* activeDocument() const;
    // The index of the last paired document with this pair number and the opposite test flag; -1 when
    // none or when fewer than two documents are open.
    int findPartner(int pairNumber, bool isTest) const;
    TDokument* partnerOf(const TDokument* document) const;
    void pairNewDocument(TDokument* document);

    MorvelSettings& settings() { return settings_; }
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    QMdiArea* area() const { return area_; }
    QString statusText() const;
    // The status bar's note on undo and redo (a change too large to keep, a step of a pair refused).
    QString historyNote() const;
    // What the last read or write of a file had to tell the user, or empty.
    QString fileNote() const;
    // What the last command had to say of its result: where a save or the PCA log went, how many cells a
    // replacement changed, that a pair's partner was marked too.
    QString commandNote() const;
    void setCommandNote(const QString& note);
    QAction* action(const char* name) const;  // by the command's name, e.g. "Save1", "Trans1"
    QMenu* windowMenu() const { return windowMenu_; }
    TMorvel1* options1() const;
    TMorvel2* options2() const;
    TSchowek* clipboardWindow() const;  // none until Copy, Paste or "Pokaż schowek" needs it

    // ---- help, about box and the desktop ----
    // Opens a file as Open does (its folder becomes LoadPath, pairs are formed); nullptr when it is no file.
    TDokument* openFile(const QString& fileName);
    // Opens the files in order (the command line, a drop); a "Błąd" box names those not found.
    void openFiles(const QStringList& fileNames);
    void showHelp();
    void showAbout();
    HelpDesk* helpDesk() const { return help_; }
    RecentFiles* recentFiles() const { return recent_; }
    WindowList* windowList() const { return windows_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void setDocumentCommandsEnabled(bool enabled);
    void setStatus(const QString& text);
    void showSaveFormat(const TDokument& document);
    long onCommandState(long wParam);
    long onStatusText(long wParam, long lParam);
    long onPartnerFormat(long pairNumber, long formatAndTest);
    long onBusyAll(long wParam);
    TDokument* addDocument(const std::string& fileName);
    void arrange(bool vertical);
    bool refusedBusy(const TDokument* document, const TDokument* partner) const;
    // SavePath joined with a file name; writes a document in a task.
    std::string inSaveFolder(std::string_view name) const;
    // The folder a document's own file lies in (the save folder for a name without one), for the files
    // written beside it.
    QString documentFolder(const TDokument* document) const;
    // The command note of a save: the save folder and the files written there.
    void noteSaved(const std::vector<TDokument*>& documents);
    void startWrite(const std::string& path, TDokument* document);
    // Writes the two documents of a pair in one task: both files or neither.
    void startPairWrite(TDokument* document, const std::string& path, TDokument* partner,
                        const std::string& partnerPath);
    // ---- history and closing (MainHistory.cpp) ----
    void updateHistoryCommands();
    void watchHistory(TDokument* document);
    void historyChanged();
    void stepHistory(bool forward);
    // Whether a changed document may close now: asks to save it (once for a pair when both close).
    bool mayClose(TDokument* document);
    void saveBeforeClose(const std::vector<TDokument*>& documents);
    void documentClosed();
    void startDeleteCopy(bool deleteMode);
    TSchowek*
    reloadedClipboard();  // the clipboard window with the system clipboard's text, made when missing

    MorvelSettings settings_;
    FileChooser chooser_ = chooseWithDialog;
    QMdiArea* area_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> documentCommands_;  // off without an idle active document
    std::vector<QAction*> arrangeCommands_;   // of those, on again while the active document is busy
    bool toolTipsOn_ = true;
    QPointer<TMorvel1> options1_;
    QPointer<TMorvel2> options2_;
    NoteLabel* historyNote_ = nullptr;
    NoteLabel* fileNote_ = nullptr;  // what the last read or write of a file had to tell
    NoteLabel* commandNote_ = nullptr;
    bool saveByKey_ = false;       // the Save command comes from its key
    bool saveKeySettled_ = false;  // the user answered the Ctrl+Z question in this run
    bool closingAll_ = false;      // closing every document: a pair is asked about once
    bool quitting_ = false;        // the program ends once the documents being saved have closed

    void buildDesktop();
    // The attribute panel and the status bar's table figures, following the active document.
    void buildGridViews();
    void followActiveDocument(QMdiSubWindow* window);
    void storeWindowPlace();
    HelpDesk* help_ = nullptr;
    RecentFiles* recent_ = nullptr;
    WindowList* windows_ = nullptr;
    QPointer<TSchowek> clipboard_;
    AttributePanel* attributes_ = nullptr;
    TableStatus* tableStatus_ = nullptr;
};
