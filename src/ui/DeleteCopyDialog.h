#pragma once
// The dialog of Cut and Copy: columns or rows, and the range from .. to. It belongs to its pUsuwanie task:
// it checks the typed numbers, hands a confirmed range to the task and closes once the task has deleted it
// or made its text (the text of a copy, and of what a cut deleted, goes to the clipboard). It stays on top
// without blocking the main window; while it is not the active window its range follows the block the user
// selects in the document's grid.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "core/Axis.h"
#include "dataset/GridSelection.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class TDokument;
class pUsuwanie;

// The cells selected in the grid as one block (the bounds of the selection), none without a selection.
std::optional<CellBlock> selectedBlock(const QTableView& grid);
// The same, or the grid's current cell alone; none without either.
std::optional<CellBlock> selectedOrCurrentBlock(const QTableView& grid);

class DeleteCopyDialog : public QDialog {
    Q_OBJECT
  public:
    // Receives the text of a copy (Windows-1250).
    using ClipboardSink = std::function<void(const std::string&)>;
    DeleteCopyDialog(pUsuwanie& task, TDokument* document, ClipboardSink toClipboard, QWidget* parent);
    ~DeleteCopyDialog() override;

    void done(int result) override;

    QRadioButton* columnsButton() const { return columnsButton_; }
    QRadioButton* rowsButton() const { return rowsButton_; }
    QLabel* rangeLabel() const { return label_; }
    QLineEdit* fromEdit() const { return from_; }
    QLineEdit* toEdit() const { return to_; }
    QPushButton* okButton() const { return ok_; }

  private:
    void build();
    void setMode(Axis axis, bool onlyNonZero);
    void showRange();
    void resetEdits();
    void okClicked();
    void answered(bool done, const std::optional<std::string>& clipboard);
    void tick();
    void leaveTask();

    pUsuwanie* task_;
    QPointer<TDokument> document_;
    ClipboardSink toClipboard_;
    bool deleteMode_;
    Axis axis_ = Axis::Columns;
    CellRange range_;
    QRadioButton* columnsButton_ = nullptr;
    QRadioButton* rowsButton_ = nullptr;
    QLabel* label_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer* timer_ = nullptr;
};
