#pragma once
// TDokument: the document window. It owns one dataset, shows its table in the grid, keeps the state that
// tasks and commands consult (busy, role in a pair, priority, the mouse selection, the open dialog), the
// history of the changes made to its data, and receives the task messages Progress and Busy.
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/mStruct.h"
#include "dataset/ChangeHistory.h"
#include "dataset/DocumentRole.h"
#include "dataset/GridSelection.h"
#include "tasks/TaskDocument.h"

class QAction;
class QMenu;
class QProgressBar;
class QTableView;
class QTimer;
class DocumentEditCommands;
class GridModel;
class GridWidths;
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
    void recordChange(std::unique_ptr<ChangeStep> step) override;
    void unlinkChange(std::uint64_t link) override;
    void markSaved() override;
    void showFileWarnings(const std::vector<std::string>& texts) override;
    void closeUnread() override;
    // What the last read or write of the document's file had to tell the user, or empty.
    const QString& fileNote() const { return fileNote_; }
    void startProgress() override;
    void setProgressMaximum(int maximum) override;
    bool advanceProgress(int step, bool withinLimit) override;
    bool progressFull() const override;
    void fillProgress() override;
    void showProgressShare(double share) override;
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
    const std::string& lastSearch() const { return lastSearch_; }
    void setLastSearch(std::string text) { lastSearch_ = std::move(text); }
    GridSelection& selection() { return selection_; }
    const GridSelection& selection() const { return selection_; }
    bool progressArmed() const { return progressRunning_; }

    // The other document of the pair, as the main window finds it; none when unpaired or alone.
    using PartnerFinder = std::function<TDokument*()>;
    void setPartnerFinder(PartnerFinder finder) { partnerFinder_ = std::move(finder); }
    TDokument* partner() const { return role_.paired && partnerFinder_ ? partnerFinder_() : nullptr; }

    // ---- changes ----
    // The format presets of the popup menu: KNN, FSM or C4.5, with the suffix rename; the partner of a
    // pair takes the same preset through the main window, and the two steps are linked when both changed.
    // While either document of the pair is busy the preset is refused on both, with a message.
    // fromPartner: the partner asked for it (it is not echoed back). True when the settings changed.
    bool applyPreset(FormatType type, bool fromPartner = false);

    // ---- the commands of the document menu and the grid (DocumentCommands.cpp) ----
    // "Dyskretne/Ciągłe": the continuous-attribute marking window; the document is busy while it is open.
    void markContinuous();
    // "Ustaw format": the file format dialog; nothing while a dialog of the document is open.
    void editFormat();
    // "Klasa ?": the class column and the missing-value mark.
    void chooseClassColumn();
    // "Opcje dokumentu": the priority and logging window; nothing while a dialog of the document is open.
    void editOptions();
    // "Odśwież okno": shows the data again, unless busy.
    void refresh();
    // The cell edit of a grid cell (1-based grid indexes, 0 taken as 1), unless busy. A cell outside the
    // table (the grid not yet shown again) is refused with the table's message.
    void editCell(int col, int row);
    // The grid shows a new text in a table cell (0-based) until the next show.
    void showEditedCell(int row, int col, const QString& text);
    // Why a cell cannot take text now (a task works on the document, or the text holds characters that
    // Windows-1250 cannot hold); empty when it can.
    QString cellEditRefusal(const QString& text) const;
    // The cell at row, col (0-based) takes text, as the cell edit window and the edit in place store it:
    // an empty text is "Brak danej"; one step, shown at once. A refusal (cellEditRefusal) is told in a
    // notice over `over` and gives false: the edit goes on. A cell outside the table is reported.
    bool storeCellText(int row, int col, const QString& text, QWidget* over);
    // Commands of the main window on the grid: added to the document menu after its own items, and the
    // column header's menu, which opens on a column's number and selects that column.
    void addGridCommands(const std::vector<QAction*>& menuItems, const std::vector<QAction*>& headerItems);
    QMenu* headerMenu() const { return headerMenu_; }
    // The dataset differs from its file (a title with "*").
    bool isModified() const { return history_.modified(); }
    ChangeHistory& history() { return history_; }
    const ChangeHistory& history() const { return history_; }
    // Takes the newest change back or does the last one taken back again, then shows the data; nothing
    // while busy. The steps of a pair are taken back by the main window, on both documents.
    bool undo();
    bool redo();
    // The largest step kept in the history (bytes); the main window keeps all histories within its budget.
    void setHistoryBudget(std::size_t bytes) { historyBudget_ = bytes; }
    // The data were never saved in a file (a new random dataset).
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

    QTableView* grid() const { return grid_; }
    GridModel* model() const { return model_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QMenu* popupMenu() const { return popup_; }
    QAction* refreshAction() const { return refresh_; }
    QAction* presetAction(FormatType type) const;
    DocumentEditCommands* editCommands() const { return editCommands_; }
    // A document menu item by its name ("Format0", "Format1", "Klasa1", "Show1", "Opcje", ...).
    QAction* popupAction(const char* name) const;
    GridWidths* widths() const { return widths_; }

  signals:
    // The history changed: a change was recorded, taken back or done again, or the data were saved.
    void historyChanged();
    // After a change: empty when it was kept, else why it cannot be taken back (for the status bar).
    void historyNote(const QString& message);
    // The save before closing failed: the window stays open.
    void saveBeforeCloseFailed();
    // A read or a write of the document's file went through: its new note (fileNote()).
    void fileWarning(const QString& message);
    // What a command on the document had to say of its result, for the status bar.
    void commandNote(const QString& message);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildGrid(QWidget* body);
    void buildPopup();
    QAction* addCommand(QMenu* menu, const char* name, const char* caption, const QKeySequence& key,
                        const std::function<void()>& command, bool dataCommand);
    void freeCtrlW();
    void fitInArea();
    void syncPresetChecks();
    long onProgress(long wParam);
    void columnMoved(int from, int to);
    void rowMoved(int from, int to);
    void setDataCommandsEnabled(bool enabled);
    // The message of a preset refused while this document or its partner (busy) works.
    void refusePreset(FormatType type, const TDokument* busy);
    void historyStepped();

    QObject* main_;
    QString fileNote_;
    std::shared_ptr<mApp> dataset_;
    ChangeHistory history_;
    std::size_t historyBudget_ = ~std::size_t(0);
    bool busy_ = false;
    bool progressRunning_ = false;
    bool dialogOpen_ = false;
    DocumentRole role_;
    TaskPriority priority_ = TaskPriority::Normal;
    GridSelection selection_;
    std::string lastSearch_;
    CloseGuard closeGuard_;
    PartnerFinder partnerFinder_;
    bool discard_ = false;
    bool closeAfterSave_ = false;

    QTableView* grid_ = nullptr;
    GridModel* model_ = nullptr;
    GridWidths* widths_ = nullptr;
    bool fitted_ = false;
    QProgressBar* progressBar_ = nullptr;
    QTimer* timer_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* headerMenu_ = nullptr;
    QAction* refresh_ = nullptr;
    QAction* presets_[3] = {};
    DocumentEditCommands* editCommands_ = nullptr;
    std::vector<QAction*> dataCommands_;  // off while the document is busy
};
