#pragma once
// The grid's model: shows a snapshot of the table, never one item per cell. Header sections carry the
// row and column numbers; moving a row or column moves it in the view's order kept here, so the snapshot
// itself stays untouched.
#include <QAbstractTableModel>
#include <memory>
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

    // The text shown at a position (0-based, headers excluded).
    QString cellText(int row, int col) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::shared_ptr<const GridSnapshot> snapshot_;
    std::vector<int> rowOrder_;  // empty while rows keep the snapshot's order
    std::vector<int> colOrder_;
};
