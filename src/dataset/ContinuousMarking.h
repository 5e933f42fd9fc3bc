#pragma once
// The continuous-attribute marking: one check box per column except the class column, in rows of ten,
// and the flags the boxes give.
#include <vector>

#include "dataset/mApp.h"

struct MarkingBox {
    int column;  // 0-based
    int left, top;
};

// The boxes of a table of cols columns whose class column has the 1-based number classNumber (0: none). A
// new row begins at every tenth column; the class column's box is left out without a gap (the boxes after
// it in its row move one place left).
std::vector<MarkingBox> markingBoxes(int cols, int classNumber);
// The window's height for that many columns.
int markingWindowHeight(int cols);
// The flags: 1 for the class column and for each checked column (checked[i] for column i), else 0.
Flags markedFlags(int cols, int classNumber, const std::vector<bool>& checked);
