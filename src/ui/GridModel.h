#pragma once
// The grid's model: shows a snapshot of the table, never one item per cell. Header sections carry the
// row and column numbers; a column's header also its attribute name ("3 petal-length"), the mark of the
// class column (bold, "(klasa)", tinted) and the tint of a continuous column. Moving a row or column moves it
// in the view's order kept here, and a cell edited since the show is kept beside it, so the snapshot itself
// stays untouched (view/ShownTable.h). Cells are edited in place through the grid's delegate, which stores
// them in the document: the model only says that they can be edited.
#include <QAbstractTableModel>
#include <QColor>
#include <memory>
#include <string>
#include <string_view>

#include "view/ShownTable.h"

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // A snapshot of the same size as the one shown keeps the grid's current cell and selection.
    void setSnapshot(std::shared_ptr<const GridSnapshot> snapshot);
    const GridSnapshot* snapshot() const { return shown_.snapshot(); }
    // What the grid shows now: a copy is a consistent picture for a worker.
    const ShownTable& shown() const { return shown_; }

    // Moves a shown row or column (0-based positions), as the table's moveRow and moveColumn do.
    void moveShownRow(int from, int to);
    void moveShownColumn(int from, int to);

    // The most characters of a text that the grid draws.
    static constexpr std::size_t kDrawn = 1024;

    // The text shown at a position (0-based, headers excluded), whole.
    QString cellText(int row, int col) const;
    // The text shown at a position as the document's bytes (the table's, or an edited cell's).
    std::string_view shownBytes(int row, int col) const { return shown_.text(row, col); }
    // Shows a new text at a position until the next snapshot (text the document's encoding holds).
    void setShownText(int row, int col, const QString& text);
    // The encoding of the texts shown (the document's when the snapshot was made).
    TextEncoding encoding() const;
    // The header of a column (0-based): its number, then its name when it has one, and " (klasa)" for the
    // class column.
    QString columnCaption(int col) const;
    // The header's tints: of the class column and of a continuous column.
    static QColor classTint();
    static QColor continuousTint();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    // The texts shown changed: a new snapshot, an edited cell, a moved row or column.
    void shownChanged();

  private:
    ShownTable shown_;
};
