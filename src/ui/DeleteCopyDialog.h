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
class QTimer;
class pUsuwanie;

class DeleteCopyDialog : public QDialog {
    Q_OBJECT
  public:
    // What the dialog needs of its document.
    struct Document {
        QString fileName;          // as stored, for the title
        QPointer<QObject> window;  // the document window: the dialog closes once it is gone
        std::function<std::optional<CellRange>()> selection;  // the block selected in the grid, if any
        std::function<void()> closed;                         // the dialog has closed
    };
    // Receives the text of a copy (Windows-1250).
    using ClipboardSink = std::function<void(const std::string&)>;
    DeleteCopyDialog(pUsuwanie& task, Document document, ClipboardSink toClipboard, QWidget* parent);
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
    Document document_;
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
