#pragma once
// TDokument: the document window. It owns one dataset and keeps what tasks and commands consult: whether a
// task works on it (busy), its role in a training/test pair, its task priority, the open dialog, the last
// search, and the history of the changes made to its data; it receives the task messages Progress and
// Busy. Its grid (DocumentGrid) shows the data and its progress bar (DocumentProgress) the work on them;
// the commands of its menu (DocumentCommands) are given to it by the main window.
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Axis.h"
#include "core/TextEncoding.h"
#include "core/mStruct.h"
#include "dataset/ChangeHistory.h"
#include "dataset/DocumentRole.h"
#include "tasks/TaskDocument.h"

class DocumentGrid;
class DocumentProgress;
class GridModel;
class QAction;
class mApp;

class TDokument : public QMdiSubWindow, public TaskDocument {
    Q_OBJECT
  public:
    // mainWindow receives the document's messages to the main window.
    TDokument(QObject* mainWindow, const std::string& fileName, QWidget* parent = nullptr);
    ~TDokument() override;

    // ---- TaskDocument ----
    QObject* object() override { return this; }
    QObject* mainWindow() const override { return main_; }
    std::shared_ptr<mApp> dataset() const override { return dataset_; }
    bool isBusy() const override { return busy_; }
    TaskPriority priority() const override { return priority_; }
    // Starts a show task and puts the file name (without folder) in the title.
    void showData() override;
    void showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) override;
    CharWidths charWidths() const override;
    // Keeps the step (none: nothing changed) in the history, so that it can be taken back.
    void recordChange(std::unique_ptr<ChangeStep> step) override;
    void unlinkChange(std::uint64_t link) override;
    void markSaved() override;
    void showFileWarnings(const std::vector<std::string>& texts) override;
    void closeUnread() override;
    ProgressDisplay& progressDisplay() override;
    long handleMessage(Msg msg, long wParam, long lParam) override;

    // ---- state ----
    // Busy: the data commands go off, the main window hears of it (WM_BUSY's effect).
    void markBusy(bool busy);
    const DocumentRole& role() const { return role_; }
    bool isTest() const { return role_.isTest; }
    bool isPaired() const { return role_.paired; }
    int pairNumber() const { return role_.pairNumber; }
    void setRole(const DocumentRole& role) { role_ = role; }
    bool dialogOpen() const { return dialogOpen_; }
    void setDialogOpen(bool open) { dialogOpen_ = open; }
    void setPriority(TaskPriority priority) { priority_ = priority; }
    // The text of the last search, as the user typed it.
    const QString& lastSearch() const { return lastSearch_; }
    void setLastSearch(QString text) { lastSearch_ = std::move(text); }
    // The encoding of the dataset's texts (Windows-1250 without a dataset).
    TextEncoding encoding() const;
    // What the last read or write of the document's file had to tell the user, or empty.
    const QString& fileNote() const { return fileNote_; }
    // The other document of the pair, as the main window finds it; none when unpaired or alone.
    using PartnerFinder = std::function<TDokument*()>;
    void setPartnerFinder(PartnerFinder finder) { partnerFinder_ = std::move(finder); }
    TDokument* partner() const { return role_.paired && partnerFinder_ ? partnerFinder_() : nullptr; }

    // ---- changes ----
    // A format preset (KNN, FSM or C4.5) on this document, with the suffix rename; nothing while busy. True
    // when the settings changed.
    bool applyPreset(FormatType type);
    // The data differ from the file (a title with "*").
    bool isModified() const { return history_.modified(); }
    ChangeHistory& history() { return history_; }
    const ChangeHistory& history() const { return history_; }
    // Takes the newest change back or does the last one taken back again, then shows the data; nothing
    // while busy. The steps of a pair are taken back by the main window, on both documents.
    bool undo();
    bool redo();
    // The largest step kept in the history (bytes); the main window keeps all histories within its budget.
    void setHistoryBudget(std::size_t bytes) { historyBudget_ = bytes; }
    // The data were never saved in a file and were not read from one (a new random dataset).
    void markUnsaved();

    // ---- closing ----
    // Asked before a changed document closes; false keeps it open.
    using CloseGuard = std::function<bool(TDokument&)>;
    void setCloseGuard(CloseGuard guard) { closeGuard_ = std::move(guard); }
    // The next close goes ahead without asking (the user chose not to save).
    void discardChanges() { discard_ = true; }
    void keepChanges() { discard_ = false; }
    // The window closes once the save under way has succeeded.
    void closeWhenSaved() { closeAfterSave_ = true; }
    bool savingBeforeClose() const { return closeAfterSave_; }

    // The window's activation: tells the main window whether the active document is busy.
    void activated();
    // The title: the file name without folder, and "*" while the data differ from the file.
    void updateTitle();
    // The document's file name without folder.
    QString shownName() const;
    // The file the document was read from, as it was named then (Save As does not change it); empty for
    // data never read from a file (a new random dataset).
    const std::string& openedFile() const { return openedFile_; }

    // ---- what shows it ----
    DocumentGrid* grid() const { return grid_; }
    GridModel* model() const;
    DocumentProgress* progress() const { return progress_; }
    // A command of the document menu by its name ("Format0", "Format1", "Klasa1", "Show1", "Opcje", ...).
    QAction* popupAction(const char* name) const;
    // The command goes in the document menu (or a menu of it) and answers its key anywhere in the window;
    // a data command is off while the document is busy.
    void addCommand(QAction* action, bool dataCommand);

  signals:
    // The history changed: a change was recorded, taken back or done again, or the data were saved.
    void historyChanged();
    // After a change: empty when it was kept, else why it cannot be taken back (for the status bar).
    void historyNote(const QString& message);
    // The save before closing failed: the window stays open.
    void saveBeforeCloseFailed();
    // A read or a write of the document's file went through: its new note (fileNote()).
    void fileWarning(const QString& message);
    // The grid shows new data.
    void shown();
    // What a command on the document had to say of its result, for the status bar.
    void commandNote(const QString& message);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void freeCtrlW();
    void fitInArea();
    bool moveLine(Axis axis, int from, int to);
    void historyStepped();

    QObject* main_;
    std::string openedFile_;
    QString fileNote_;
    std::shared_ptr<mApp> dataset_;
    ChangeHistory history_;
    std::size_t historyBudget_ = ~std::size_t(0);
    bool busy_ = false;
    bool dialogOpen_ = false;
    DocumentRole role_;
    TaskPriority priority_ = TaskPriority::Normal;
    QString lastSearch_;
    CloseGuard closeGuard_;
    PartnerFinder partnerFinder_;
    bool discard_ = false;
    bool closeAfterSave_ = false;
    bool fitted_ = false;

    DocumentGrid* grid_ = nullptr;
    DocumentProgress* progress_ = nullptr;
    std::vector<QAction*> dataCommands_;  // off while the document is busy
};
