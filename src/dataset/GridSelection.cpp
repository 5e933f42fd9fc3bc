#include "dataset/GridSelection.h"

CellRange GridSelection::take(int currentCol, int currentRow) {
    CellRange range{downCol_, downRow_, currentCol, currentRow};
    if (upCol_ != downCol_ || upRow_ != downRow_) {
        range.endCol = upCol_, range.endRow = upRow_;
        upCol_ = upRow_ = 0;
    }
    return range;
}
