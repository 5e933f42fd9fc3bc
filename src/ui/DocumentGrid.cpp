/*
 * Builds the document grid on a GridModel and turns user actions into signals and calls. Double
 * clicks and Enter become cellEditRequested and Esc becomes closeRequested. Header drags go
 * through moveLine_ to the document, and mouse presses and releases on cells feed selection_. The
 * header's order is kept equal to the model's: an accepted drag is undone in the header and redone
 * in the model, and showSnapshot restores any order a refused drag left. busy_, set through
 * setBusy, stops the recording of mouse cells and hides the hint.
 */
#include "ui/DocumentGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>

#include "ui/GridModel.h"
#include "ui/GridWidths.h"

namespace {

const char* const kGridHint = "Naciśnij drugi przycisk myszy aby wyświetlić menu dokumentu";

}  // namespace

DocumentGrid::DocumentGrid(QWidget* parent) : QTableView(parent) {
    model_ = new GridModel(this);
    setModel(model_);
    setObjectName(QStringLiteral("StringGrid1"));
    setAccessibleName(QStringLiteral("Dane"));
    // Cells are never edited in place through the view; edits leave as cellEditRequested.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);
    QHeaderView* columns = horizontalHeader();
    QHeaderView* rows = verticalHeader();
    columns->setSectionsMovable(true);
    rows->setSectionsMovable(true);
    columns->setMinimumSectionSize(8);
    rows->setMinimumSectionSize(8);
    columns->setHighlightSections(true);
    rows->setHighlightSections(true);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Rows cannot be resized and are six pixels taller than a line of the grid's font.
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widths_ = new GridWidths(this);
    connect(columns, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { sectionMoved(Axis::Columns, from, to); });
    connect(rows, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { sectionMoved(Axis::Rows, from, to); });
    // A double click on a cell, or on a row's or column's number, edits a cell.
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& at) { emit cellEditRequested(at.column() + 1, at.row() + 1); });
    // A header double click gives 0 for the other coordinate: the number of column 3 sends (3, 0).
    connect(columns, &QHeaderView::sectionDoubleClicked, this,
            [this](int col) { emit cellEditRequested(col + 1, 0); });
    connect(rows, &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { emit cellEditRequested(0, row + 1); });
    // The filter on the viewport, where the cells are drawn, sees each mouse press and release on
    // the cells.
    viewport()->installEventFilter(this);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    popup_->setAccessibleName(QStringLiteral("Menu dokumentu"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(mapToGlobal(at)); });
    headerMenu_ = new QMenu(this);
    headerMenu_->setObjectName(QStringLiteral("HeaderMenu"));
    headerMenu_->setAccessibleName(QStringLiteral("Menu kolumny"));
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(columns, &QWidget::customContextMenuRequested, this, [this, columns](const QPoint& at) {
        const int col = columns->logicalIndexAt(at);
        // No menu opens where there is no column or while no command was added. Otherwise the
        // current cell moves into that column, in the current row or row 0, and the column is
        // selected.
        if (col < 0 || headerMenu_->isEmpty()) return;
        setCurrentIndex(model_->index(std::max(currentIndex().row(), 0), col));
        selectColumn(col);
        headerMenu_->popup(columns->mapToGlobal(at));
    });
    // Sets the hint for the idle state.
    setBusy(false);
}

void DocumentGrid::showSnapshot(std::shared_ptr<const GridSnapshot> snapshot) {
    model_->setSnapshot(snapshot);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Headers keep identity order unless a refused drag left them moved. Each logical section
        // i is moved back to visual position i with signals blocked, so sectionMoved asks no data
        // move. Visual order 2,0,1 becomes 0,2,1, then 0,1,2.
        if (!header->sectionsMoved()) continue;
        const QSignalBlocker blocker(header);
        for (int i = 0; i < header->count(); ++i)
            if (header->logicalIndex(i) != i) header->moveSection(header->visualIndex(i), i);
    }
    widths_->apply(std::move(snapshot));
}

void DocumentGrid::showEditedCell(int row, int col, const QString& text) {
    model_->setShownText(row, col, text);
    // Only this column may widen for the new text; the model shows it until the next showSnapshot.
    widths_->widenFor(col, text);
}

std::pair<int, int> DocumentGrid::currentCell() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? std::pair(at.column() + 1, at.row() + 1) : std::pair(0, 0);
}

bool DocumentGrid::findNext(std::string_view bytes) {
    const auto [col, row] = currentCell();
    // Same walk as the popup's search: one row below the current cell, down the column, then each
    // later column from row 1, with no wrap.
    const int startCol = std::max(col, 1), startRow = std::max(row + 1, 1);
    for (int c = startCol; c <= model_->columnCount(); ++c)
        for (int r = c == startCol ? startRow : 1; r <= model_->rowCount(); ++r) {
            if (model_->shownBytes(r - 1, c - 1) != bytes) continue;
            const QModelIndex hit = model_->index(r - 1, c - 1);
            setCurrentIndex(hit);
            scrollTo(hit);
            return true;
        }
    return false;
}

std::optional<CellBlock> DocumentGrid::selectedBlock() const {
    const QItemSelectionModel* model = selectionModel();
    if (!model || !model->hasSelection()) return std::nullopt;
    std::optional<CellBlock> block;
    for (const QItemSelectionRange& r : model->selection()) {
        // Grid numbers are 1-based.
        const CellBlock b{r.left() + 1, r.top() + 1, r.right() + 1, r.bottom() + 1};
        if (!block) {
            block = b;
            continue;
        }
        block->left = std::min(block->left, b.left), block->top = std::min(block->top, b.top);
        block->right = std::max(block->right, b.right), block->bottom = std::max(block->bottom, b.bottom);
    }
    return block;
}

std::optional<CellBlock> DocumentGrid::selectedOrCurrentBlock() const {
    if (std::optional<CellBlock> block = selectedBlock()) return block;
    const QModelIndex at = currentIndex();
    if (!at.isValid()) return std::nullopt;
    return CellBlock{at.column() + 1, at.row() + 1, at.column() + 1, at.row() + 1};
}

void DocumentGrid::addCommands(const std::vector<QAction*>& menuItems,
                               const std::vector<QAction*>& headerItems) {
    auto add = [](QMenu* menu, const std::vector<QAction*>& items) {
        for (QAction* a : items) {
            if (a)
                menu->addAction(a);
            else
                menu->addSeparator();
        }
    };
    // The main window's items come after a separator that follows the popup's own items; a nullptr
    // item adds a separator.
    popup_->addSeparator();
    add(popup_, menuItems);
    add(headerMenu_, headerItems);
}

CharWidths DocumentGrid::charWidths(TextEncoding encoding) const {
    return widths_->charWidths(encoding);
}

void DocumentGrid::setBusy(bool busy) {
    busy_ = busy;
    // While busy both tips are emptied, so no hint shows.
    const QString hint = busy ? QString() : QString::fromUtf8(kGridHint);
    setToolTip(hint);
    setStatusTip(hint);
}

// A drag of a row's or column's number: the data follow unless the document refuses, and the grid then
// shows the moved data in the table's order (the header's own order stays as it was).
void DocumentGrid::sectionMoved(Axis axis, int from, int to) {
    // from and to are visual positions, and they equal model positions because the header
    // otherwise keeps identity order. A refusal, or no callback, leaves the dragged order in the
    // header until the next showSnapshot.
    if (from == to || !moveLine_ || !moveLine_(axis, from, to)) return;  // the grid keeps the moved order
    QHeaderView* header = axis == Axis::Columns ? horizontalHeader() : verticalHeader();
    {
        const QSignalBlocker blocker(header);
        // The header drag is undone with signals blocked, and the model moves its shown line
        // instead, so the header and model orders stay equal.
        header->moveSection(to, from);
    }
    if (axis == Axis::Rows) return model_->moveShownRow(from, to);
    model_->moveShownColumn(from, to);
    // Column widths follow the moved column; rows have a fixed height and need nothing.
    widths_->columnMoved(from, to);
}

void DocumentGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) return emit closeRequested();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const auto [col, row] = currentCell();
        // Enter with no current cell sends (0, 0).
        return emit cellEditRequested(col, row);
    }
    QTableView::keyPressEvent(event);
}

bool DocumentGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress,
               release = event->type() == QEvent::MouseButtonRelease;
    // Only viewport presses and releases count, and none while busy; a point off any cell records
    // as (0, 0). The event always goes on to the view, which selects as usual.
    if (watched == viewport() && !busy_ && (press || release)) {
        const QModelIndex at = indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const int col = at.isValid() ? at.column() + 1 : 0;
        const int row = at.isValid() ? at.row() + 1 : 0;
        if (press)
            selection_.press(col, row);
        else
            selection_.release(col, row);
    }
    return QTableView::eventFilter(watched, event);
}
