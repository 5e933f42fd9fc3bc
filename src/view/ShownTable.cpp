/*
 * Serves the grid's texts through two layers over a shared, read-only snapshot: shown positions
 * are mapped to snapshot rows and columns, and edits stored by snapshot coordinates override the
 * snapshot's text. Moves and edits change only the order vectors and the edit map, never the
 * snapshot.
 */
#include "view/ShownTable.h"

#include <numeric>

#include "core/TabBlock.h"

namespace {

void moveInOrder(std::vector<int>& order, int count, int from, int to) {
    // The order becomes the identity over count positions on the first move. With count 4, moving
    // 0 to 2 gives 1,2,0,3.
    if (order.empty()) {
        order.resize(std::size_t(count));
        std::iota(order.begin(), order.end(), 0);
    }
    const int value = order[std::size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, value);
}

}  // namespace

std::string_view ShownTable::text(int row, int col) const {
    const int r = snapshotRow(row), c = snapshotCol(col);
    if (!edited_.empty())
        if (const auto found = edited_.find(key(r, c)); found != edited_.end()) return found->second;
    return snapshot_->text(r, c);
}

void ShownTable::moveRow(int from, int to) {
    moveInOrder(rowOrder_, rows(), from, to);
}

void ShownTable::moveColumn(int from, int to) {
    moveInOrder(colOrder_, cols(), from, to);
}

void ShownTable::setText(int row, int col, std::string bytes) {
    // The key uses snapshot coordinates, so later moves of rows or columns carry the edit along
    // with its cell.
    edited_[key(snapshotRow(row), snapshotCol(col))] = std::move(bytes);
}

std::string ShownTable::blockText(int row, int col, int rows, int cols) const {
    std::string out;
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) {
            // A TAB goes only between cells, while every row, the last included, ends with CR LF.
            if (c > col) out += '\t';
            appendTabCell(out, text(r, c));
        }
        out += "\r\n";
    }
    return out;
}
