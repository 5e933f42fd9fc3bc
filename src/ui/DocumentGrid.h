#pragma once
// DocumentGrid: the grid of a document window, which shows its table. It owns the model (a snapshot of the
// table), the column widths, the cells the user last pressed and released the mouse on, and the document
// menu that the right mouse button opens. A dragged row or column is moved in the data by the document; a
// double click or Enter asks for the cell edit, Esc for closing the window. While the document is busy the
// grid records no mouse cells, moves no data and shows no hint.
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Axis.h"
#include "dataset/GridSelection.h"
#include "view/GridSnapshot.h"

class GridModel;
class GridWidths;
class QAction;
class QMenu;

class DocumentGrid : public QTableView {
    Q_OBJECT
  public:
    explicit DocumentGrid(QWidget* parent = nullptr);

    // Moves a row or column of the data (0-based); false when the document refused (it is busy).
    using MoveLine = std::function<bool(Axis axis, int from, int to)>;
    void setMoveLine(MoveLine move) { moveLine_ = std::move(move); }

    // The grid fill: shows the snapshot; rows and columns dragged while the document was busy go back to
    // the table's order; every column gets its width.
    void showSnapshot(std::shared_ptr<const GridSnapshot> snapshot);
    // The grid shows a new text in a table cell (0-based) until the next show.
    void showEditedCell(int row, int col, const QString& text);
    // From the cell below the current one, column by column to the end of the table: the first cell showing
    // exactly these bytes of the document becomes the current cell. False when there is none.
    bool findNext(std::string_view bytes);
    // The cells selected as one block (the bounds of the selection, 1-based grid numbers); none without a
    // selection.
    std::optional<CellBlock> selectedBlock() const;
    // The same, or the current cell alone; none without either.
    std::optional<CellBlock> selectedOrCurrentBlock() const;
    // The current cell as grid numbers (column, row): 1-based, 0 where there is none.
    std::pair<int, int> currentCell() const;
    CharWidths charWidths(TextEncoding encoding) const;
    void setBusy(bool busy);

    GridModel* gridModel() const { return model_; }
    GridWidths* widths() const { return widths_; }
    GridSelection& selection() { return selection_; }
    const GridSelection& selection() const { return selection_; }
    QMenu* popupMenu() const { return popup_; }
    // The menu of a column's number: it opens there and selects that column.
    QMenu* headerMenu() const { return headerMenu_; }
    // Commands of the main window on the grid: after the document menu's own items, and in the column
    // header's menu (nullptr: a separator).
    void addCommands(const std::vector<QAction*>& menuItems, const std::vector<QAction*>& headerItems);

  signals:
    // A double click, or Enter, on a cell (1-based grid numbers; 0 for a header).
    void cellEditRequested(int col, int row);
    void closeRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void sectionMoved(Axis axis, int from, int to);

    GridModel* model_ = nullptr;
    GridWidths* widths_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* headerMenu_ = nullptr;
    GridSelection selection_;
    MoveLine moveLine_;
    bool busy_ = false;
};
