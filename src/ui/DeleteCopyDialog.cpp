/*
 * Runs the non-modal dialog of a pUsuwanie task. The constructor takes the mode, axis and range
 * from the task, and build() lays out the widgets. A 500 ms timer lets tick() copy the grid's
 * selected block into the edits while another window is active. okClicked() checks the typed ends
 * and passes them to task_->confirm, whose answer reaches answered() only while the dialog still
 * exists. leaveTask() runs from done() and again from the destructor, and clearing task_ keeps the
 * task from being told twice.
 */
#include "ui/DeleteCopyDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/RandomValues.h"
#include "tasks/WindowMessages.h"
#include "tasks/pUsuwanie.h"
#include "ui/DialogKit.h"

namespace {

QString rangeCaption(bool deleteMode, Axis axis) {
    const bool columns = axis == Axis::Columns;
    if (deleteMode)
        return columns ? QStringLiteral("Numery usuwanych kolumn")
                       : QStringLiteral("Numery usuwanych wierszy");
    return columns ? QStringLiteral("Numery kopiowanych kolumn")
                   : QStringLiteral("Numery kopiowanych wierszy");
}

}  // namespace

DeleteCopyDialog::DeleteCopyDialog(pUsuwanie& task, Document document, ClipboardSink toClipboard,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      task_(&task),
      document_(std::move(document)),
      toClipboard_(std::move(toClipboard)),
      deleteMode_(task.deleteMode()),
      axis_(task.startAxis()),
      range_(task.range()) {
    // Closing deletes the dialog, and the destructor then calls leaveTask().
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const QString title =
        deleteMode_ ? QStringLiteral("Usuwanie ") : QStringLiteral("Kopiowanie do schowka ");
    DialogForm* form =
        DialogForm::build(this, {title + document_.fileName, "UsuwanieForm", "editing.html#delete-copy"});
    form->onReturn([this] { okClicked(); });
    build();
    // Wide enough for the title with its file name, within reason.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 80;
    // The width is capped at 520 pixels. For example, a 600-pixel title needs 680 and gets 520.
    findChild<QGroupBox*>("GroupBox1")->setMinimumWidth(std::min(titleWidth, 520));
    const bool columns = axis_ == Axis::Columns;
    const int start = columns ? range_.startCol : range_.startRow,
              end = columns ? range_.endCol : range_.endRow;
    // This runs after build() has shown range_. Ends that are not positive are replaced by "?",
    // which okClicked refuses.
    if (start > 0 && end > 0) {
        from_->setText(QString::number(start));
        to_->setText(QString::number(end));
    } else {
        from_->setText(QStringLiteral("?"));
        to_->setText(QStringLiteral("?"));
    }
    engine::seedRandom();
    // The dialog opens at a random spot, x from 339 to 538 and y from 147 to 346.
    move(339 + engine::randomBelow(200), 147 + engine::randomBelow(200));
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &DeleteCopyDialog::tick);
    timer_->start();
}

DeleteCopyDialog::~DeleteCopyDialog() {
    leaveTask();
}

void DeleteCopyDialog::build() {
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    columnsButton_ =
        radioButton(deleteMode_ ? QStringLiteral("Usuwaj kolumny") : QStringLiteral("Kopiuj kolumny"),
                    "RadioButton1", group);
    rowsButton_ =
        radioButton(deleteMode_ ? QStringLiteral("Usuwaj wiersze") : QStringLiteral("Kopiuj wiersze"),
                    "RadioButton2", group);
    (axis_ == Axis::Columns ? columnsButton_ : rowsButton_)->setChecked(true);
    label_ = new QLabel(rangeCaption(deleteMode_, axis_), group);
    label_->setObjectName("Label1");
    auto* fromLabel = new QLabel(QStringLiteral("od"), group);
    auto* toLabel = new QLabel(QStringLiteral("do"), group);
    from_ = new QLineEdit(group);
    from_->setObjectName("Edit1");
    from_->setAlignment(Qt::AlignRight);
    to_ = new QLineEdit(group);
    to_->setObjectName("Edit2");
    for (QLineEdit* edit : {from_, to_}) edit->setFixedWidth(65);
    fromLabel->setBuddy(from_);
    toLabel->setBuddy(to_);
    ok_ = ::okButton(group);
    auto* range = new QHBoxLayout;
    range->addWidget(fromLabel);
    range->addWidget(from_);
    range->addSpacing(4);
    range->addWidget(toLabel);
    range->addWidget(to_);
    range->addStretch();
    grid->addWidget(columnsButton_, 0, 0);
    grid->addWidget(rowsButton_, 1, 0);
    grid->addWidget(label_, 2, 0);
    grid->addLayout(range, 3, 0);
    grid->addWidget(ok_, 4, 0);
    showRange();  // accessible names of the edits
    setTabChain({columnsButton_, rowsButton_, ok_, from_, to_});
    // Switching the axis keeps the typed numbers when the new axis has a zero end in range_.
    connect(columnsButton_, &QRadioButton::clicked, this, [this] { setMode(Axis::Columns, true); });
    connect(rowsButton_, &QRadioButton::clicked, this, [this] { setMode(Axis::Rows, true); });
    connect(ok_, &QPushButton::clicked, this, &DeleteCopyDialog::okClicked);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The mode and its caption; the edits show the mode's range (only when both ends are set, if so asked).
void DeleteCopyDialog::setMode(Axis axis, bool onlyNonZero) {
    axis_ = axis;
    label_->setText(rangeCaption(deleteMode_, axis));
    const bool columns = axis == Axis::Columns;
    const int start = columns ? range_.startCol : range_.startRow,
              end = columns ? range_.endCol : range_.endRow;
    // For example, with startRow 0, choosing rows changes the caption but leaves the edits as they
    // were.
    if (!onlyNonZero || (start != 0 && end != 0)) showRange();
    from_->setAccessibleName(label_->text() + QStringLiteral(" od"));
    to_->setAccessibleName(label_->text() + QStringLiteral(" do"));
}

void DeleteCopyDialog::showRange() {
    const bool columns = axis_ == Axis::Columns;
    from_->setText(QString::number(columns ? range_.startCol : range_.startRow));
    to_->setText(QString::number(columns ? range_.endCol : range_.endRow));
    from_->setAccessibleName(label_->text() + QStringLiteral(" od"));
    to_->setAccessibleName(label_->text() + QStringLiteral(" do"));
}

void DeleteCopyDialog::resetEdits() {
    from_->setText(QStringLiteral("1"));
    to_->setText(QStringLiteral("2"));
}

void DeleteCopyDialog::okClicked() {
    // When the document window or the task is gone, OK only closes the dialog.
    if (!document_.window || !task_) return void(close());
    const QString fromText = from_->text().trimmed(), toText = to_->text().trimmed();
    // "0" and "?" are refused before parsing and reset the edits to 1 and 2.
    if (fromText == "0" || fromText == "?" || toText == "0" || toText == "?") {
        resetEdits();
        showMessage(MessageTitle::Attention, QStringLiteral("W okienko edycyjne musisz wpisać cyfrę"), this,
                    false);
        return;
    }
    // Ends below 1 are raised to 1, so "-3" is confirmed as 1.
    const std::optional<int> first = readInteger(fromText), last = readInteger(toText);
    if (!first || !last) {
        resetEdits();
        reportError(QStringLiteral("To nie jest cyfra!!!"));
        return;
    }
    // OK stays disabled until the task answers, so a second confirm cannot be sent while the first
    // is pending.
    ok_->setEnabled(false);
    task_->confirm(
        std::max(*first, 1), std::max(*last, 1), axis_,
        [self = QPointer<DeleteCopyDialog>(this)](bool done, const std::optional<std::string>& clipboard) {
            if (self) self->answered(done, clipboard);
        });
}

void DeleteCopyDialog::answered(bool done, const std::optional<std::string>& clipboard) {
    ok_->setEnabled(true);
    // A refused range leaves the dialog open with the edits reset to 1 and 2.
    if (!done) return resetEdits();
    if (clipboard && toClipboard_) toClipboard_(*clipboard);
    accept();
}

// While the user works in the grid, the range follows the block selected there.
void DeleteCopyDialog::tick() {
    if (!document_.window) return void(close());
    // While the dialog is active, the user may be typing, so the edits are not overwritten.
    if (isActiveWindow()) return;
    const std::optional<CellRange> block = document_.selection();
    // With no block selected, the last range stays.
    if (!block) return;
    range_ = *block;
    showRange();
}

void DeleteCopyDialog::done(int result) {
    leaveTask();
    QDialog::done(result);
}

// The dialog has closed: the document has no dialog open any more and the task ends.
void DeleteCopyDialog::leaveTask() {
    if (timer_) timer_->stop();
    // The document is told only while its window still exists.
    if (document_.window && document_.closed) document_.closed();
    if (task_) task_->closed();
    task_ = nullptr;
}
