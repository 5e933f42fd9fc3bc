#pragma once
// The grid's model: shows a snapshot of the table, never one item per cell. Header sections carry the
// row and column numbers; moving a row or column moves it in the view's order kept here, and a cell edited
// since the show is kept beside it, so the snapshot itself stays untouched.
#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "view/GridSnapshot.h"

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSnapshot(std::shared_ptr<const GridSnapshot> snapshot);
    const GridSnapshot* snapshot() const { return snapshot_.get(); }

    // Moves a shown row or column (0-based positions), as the table's moveRow and moveColumn do.
    void moveShownRow(int from, int to);
    void moveShownColumn(int from, int to);

    // The most characters of a text that the grid draws.
    static constexpr std::size_t kDrawn = 1024;

    // The text shown at a position (0-based, headers excluded), whole.
    QString cellText(int row, int col) const;
    // The text shown at a position as Windows-1250 bytes (the table's, or an edited cell's).
    std::string_view shownBytes(int row, int col) const;
    // Shows a new text at a position until the next snapshot.
    void setShownText(int row, int col, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::uint64_t key(int row, int col) const;  // the snapshot's cell shown at a position

    std::shared_ptr<const GridSnapshot> snapshot_;
    std::unordered_map<std::uint64_t, std::string> edited_;  // Windows-1250 bytes, by the snapshot's cell
    std::vector<int> rowOrder_;                              // empty while rows keep the snapshot's order
    std::vector<int> colOrder_;
};
