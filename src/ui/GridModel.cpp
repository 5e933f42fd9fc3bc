#include "ui/GridModel.h"

#include <algorithm>

#include "tasks/TextCodec.h"

void GridModel::setSnapshot(std::shared_ptr<const GridSnapshot> snapshot) {
    const bool sameSize =
        shown_.snapshot() && snapshot && snapshot->rows() == rowCount() && snapshot->cols() == columnCount();
    if (sameSize) {
        shown_ = ShownTable(std::move(snapshot));
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else {
        beginResetModel();
        shown_ = ShownTable(std::move(snapshot));
        endResetModel();
    }
    emit shownChanged();
}

void GridModel::moveShownRow(int from, int to) {
    shown_.moveRow(from, to);
    emit dataChanged(index(std::min(from, to), 0), index(std::max(from, to), columnCount() - 1));
    emit shownChanged();
}

void GridModel::moveShownColumn(int from, int to) {
    shown_.moveColumn(from, to);
    emit dataChanged(index(0, std::min(from, to)), index(rowCount() - 1, std::max(from, to)));
    emit shownChanged();
}

QString GridModel::cellText(int row, int col) const {
    if (!shown_.snapshot()) return {};
    return fromCp1250(shown_.text(row, col));
}

void GridModel::setShownText(int row, int col, const QString& text) {
    if (!shown_.snapshot() || row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    shown_.setText(row, col, toCp1250(text));
    emit dataChanged(index(row, col), index(row, col));
    emit shownChanged();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_.rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_.cols();
}

// A text longer than the grid can draw is drawn from its first characters, an ellipsis after them: a cell of
// hundreds of megabytes costs no more to show than one of a few words (the cell keeps its whole text).
QVariant GridModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || !shown_.snapshot()) return {};
    if (role == Qt::EditRole) return cellText(index.row(), index.column());
    const std::string_view bytes = shownBytes(index.row(), index.column());
    if (bytes.size() <= kDrawn) return fromCp1250(bytes);
    return fromCp1250(bytes.substr(0, kDrawn)) + QChar(0x2026);
}

QVariant GridModel::headerData(int section, Qt::Orientation, int role) const {
    if (role == Qt::DisplayRole) return section + 1;
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}
