#pragma once
// GridSelection: the cells of a document's grid that the user last pressed and released the mouse on
// (1-based grid indexes; 0 for a header or nothing), and the range that Cut and Copy take from them.
#include "core/Axis.h"

struct CellRange {
    int startCol = 0, startRow = 0, endCol = 0, endRow = 0;
    bool operator==(const CellRange&) const = default;
};

class GridSelection {
  public:
    void press(int col, int row) { downCol_ = col, downRow_ = row; }
    void release(int col, int row) { upCol_ = col, upRow_ = row; }

    // From the pressed cell to the current cell after a click (press and release in one cell); to the
    // released cell after a drag, which is then forgotten, so that a later Cut or Copy without a new release
    // takes the whole table.
    CellRange take(int currentCol, int currentRow);

    int downCol() const { return downCol_; }
    int downRow() const { return downRow_; }
    int upCol() const { return upCol_; }
    int upRow() const { return upRow_; }

  private:
    int downCol_ = 0, downRow_ = 0, upCol_ = 0, upRow_ = 0;
};

// The range Cut and Copy start from: the selection, except that a range with a column below 1 takes every
// column (1 .. cols), one with a row below 1 every row (1 .. rows).
CellRange wholeTableWhereUnset(const CellRange& selection, int cols, int rows);

// A block of selected grid cells: 1-based grid numbers, bounds included.
struct CellBlock {
    int left = 0, top = 0, right = 0, bottom = 0;
    CellRange range() const { return {left, top, right, bottom}; }
};

// What Cut and Copy propose: the range, and whether the dialog starts with columns or with rows.
struct RangeProposal {
    CellRange range;
    Axis axis = Axis::Columns;
};

// The proposal for a block selected in a table of cols x rows: whole rows propose their rows, whole columns
// their columns; any other block lies along its longer side, so a block taller than wide proposes its
// columns and one wider than tall its rows (a square one its columns).
RangeProposal proposeFor(const CellBlock& block, int cols, int rows);
