/*
 * Lays out one checkbox per column, ten per row, skipping the class column, and turns the checks
 * into flags.
 */
#include "dataset/ContinuousMarking.h"

namespace {

constexpr int kPerRow = 10;

}  // namespace

std::vector<MarkingBox> markingBoxes(int cols, int classNumber) {
    std::vector<MarkingBox> boxes;
    int row = 0, slot = -1;
    for (int i = 0; i < cols; ++i) {
        if (i > 0 && i % kPerRow == 0) ++row, slot = -1;
        // The class column gets no box and leaves no gap: the next column takes its slot.
        if (i == classNumber - 1) continue;
        ++slot;
        // Column 10 starts row 1 at slot 0, so (10, 70).
        boxes.push_back(MarkingBox{i, 10 + 50 * slot, 40 + 30 * row});
    }
    return boxes;
}

int markingWindowHeight(int cols) {
    return cols / kPerRow * 20 + 120;
}

Flags markedFlags(int cols, int classNumber, const std::vector<bool>& checked) {
    Flags flags(std::size_t(std::max(cols, 0)), 0);
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = int(i) == classNumber - 1 || (i < checked.size() && checked[i]) ? 1 : 0;
    return flags;
}
