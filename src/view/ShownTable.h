#pragma once
// What a document's grid shows right now: the snapshot of the table, the rows and columns moved since it
// was made, and the cells edited since. The texts are those of the table itself (every change of the
// table since the snapshot was made is one of these), so a copy of a ShownTable is a consistent picture
// of the data that a worker can read while the table changes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "view/GridSnapshot.h"

class ShownTable {
  public:
    ShownTable() = default;
    explicit ShownTable(std::shared_ptr<const GridSnapshot> snapshot) : snapshot_(std::move(snapshot)) {}

    const GridSnapshot* snapshot() const { return snapshot_.get(); }
    int rows() const { return snapshot_ ? snapshot_->rows() : 0; }
    int cols() const { return snapshot_ ? snapshot_->cols() : 0; }

    // The snapshot's row and column shown at a position (0-based, headers excluded).
    int snapshotRow(int row) const { return rowOrder_.empty() ? row : rowOrder_[std::size_t(row)]; }
    int snapshotCol(int col) const { return colOrder_.empty() ? col : colOrder_[std::size_t(col)]; }
    // The text shown at a position, the document's bytes.
    std::string_view text(int row, int col) const;
    // What the header of the column shown at a position says of it: its attribute name (empty: none) and
    // whether it is continuous, both of the column moved there, and whether the table's class column is
    // this position (moving columns leaves the class column's index as it was).
    std::string_view name(int col) const {
        return snapshot_ ? snapshot_->name(snapshotCol(col)) : std::string_view();
    }
    bool continuous(int col) const { return snapshot_ && snapshot_->continuous(snapshotCol(col)); }
    bool isClass(int col) const { return snapshot_ && snapshot_->classColumn() == col; }

    // Moves a shown row or column (0-based positions), as the table's moveRow and moveColumn do.
    void moveRow(int from, int to);
    void moveColumn(int from, int to);
    // Shows a new text at a position.
    void setText(int row, int col, std::string bytes);

    // The cells edited since the snapshot, by the snapshot's row and column (key()).
    const std::unordered_map<std::uint64_t, std::string>& edited() const { return edited_; }
    static std::uint64_t key(int snapshotRow, int snapshotCol) {
        return std::uint64_t(std::uint32_t(snapshotRow)) << 32 | std::uint32_t(snapshotCol);
    }
    static int rowOf(std::uint64_t key) { return int(key >> 32); }
    static int colOf(std::uint64_t key) { return int(key & 0xFFFFFFFFu); }

    // The block of rows x cols from (row, col) as spreadsheets take it from the clipboard (core/TabBlock.h):
    // a line per row ended by CR LF, cells separated by a TAB.
    std::string blockText(int row, int col, int rows, int cols) const;

  private:
    std::shared_ptr<const GridSnapshot> snapshot_;
    std::unordered_map<std::uint64_t, std::string> edited_;
    std::vector<int> rowOrder_;  // empty while rows keep the snapshot's order
    std::vector<int> colOrder_;
};
