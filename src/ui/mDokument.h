#pragma once
// TDokument: the document window. It owns one dataset, shows its table in the grid, carries the state
// that tasks and commands consult (busy, pairing, priority, mouse selection) and receives the task
// messages Progress and Busy.
#include <QMdiSubWindow>
#include <memory>
#include <string>

#include "core/mStruct.h"
#include "tasks/TaskDocument.h"

class QAction;
class QMenu;
class QProgressBar;
class QTableView;
class QTimer;
class GridModel;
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
    bool isBusy() const override { return busy; }
    int priority() const override { return documentPriority; }
    QProgressBar* progressBar() override { return progressBar_; }
    // Starts a show task and puts the file name (without folder) in the title.
    void showData() override;
    void showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) override;
    long handleMessage(Msg msg, long wParam, long lParam) override;

    // The format presets of the popup menu: KNN, FSM or C4.5, with the suffix rename; the partner of a
    // pair takes the same preset through the main window.
    void applyPreset(FormatType type);
    // Replaces the extension of the dataset's file name by suffix and retitles the window.
    void renameSuffix(const std::string& suffix);
    // The window's activation: tells the main window whether the active document is busy.
    void activated();

    QTableView* grid() const { return grid_; }
    GridModel* model() const { return model_; }
    QMenu* popupMenu() const { return popup_; }
    QAction* refreshAction() const { return refresh_; }
    QAction* presetAction(FormatType type) const;

    // Fields consulted by the tasks and the main window.
    bool busy = false;
    bool progressRunning = false;
    int downCol = 0, downRow = 0, upCol = 0, upRow = 0;
    bool isTest = false;
    bool paired = false;
    int pairNumber = 0;
    bool dialogOpen = false;
    int documentPriority = 1;
    std::string lastSearch;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildGrid(QWidget* body);
    void buildPopup();
    long onProgress(long wParam);
    long onBusy(long wParam);
    void columnMoved(int from, int to);
    void rowMoved(int from, int to);
    void setDataCommandsEnabled(bool enabled);

    QObject* main_;
    std::shared_ptr<mApp> dataset_;
    QTableView* grid_ = nullptr;
    GridModel* model_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QTimer* timer_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* refresh_ = nullptr;
    QAction* presets_[3] = {};
};
