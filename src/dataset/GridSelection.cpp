/*
 * Turns the cells pressed and released in the grid into the range Cut and Copy start from, fills a
 * range's unset sides with the whole table, and chooses whether a selected block is proposed as
 * columns or as rows.
 */
#include "dataset/GridSelection.h"

CellRange GridSelection::take(int currentCol, int currentRow) {
    CellRange range{downCol_, downRow_, currentCol, currentRow};
    // A drag is a release in a cell other than the pressed one. For example, press (2,3) and
    // release (5,3) give 2,3 to 5,3, and the release is then zeroed.
    if (upCol_ != downCol_ || upRow_ != downRow_) {
        range.endCol = upCol_, range.endRow = upRow_;
        upCol_ = upRow_ = 0;
    }
    return range;
}

CellRange wholeTableWhereUnset(const CellRange& selection, int cols, int rows) {
    CellRange range = selection;
    if (range.startCol < 1 || range.endCol < 1) range.startCol = 1, range.endCol = cols;
    if (range.startRow < 1 || range.endRow < 1) range.startRow = 1, range.endRow = rows;
    return range;
}

RangeProposal proposeFor(const CellBlock& block, int cols, int rows) {
    const bool wholeRows = block.left <= 1 && block.right >= cols;
    const bool wholeColumns = block.top <= 1 && block.bottom >= rows;
    // Whole lines one way are those lines; otherwise (neither or both) the block's shape decides.
    const bool columns =
        wholeRows != wholeColumns ? wholeColumns : block.bottom - block.top >= block.right - block.left;
    return {block.range(), columns ? Axis::Columns : Axis::Rows};
}
