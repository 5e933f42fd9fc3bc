#include "ui/GridModel.h"

#include <algorithm>
#include <numeric>

#include "tasks/TextCodec.h"

namespace {

void moveInOrder(std::vector<int>& order, int count, int from, int to) {
    if (order.empty()) {
        order.resize(std::size_t(count));
        std::iota(order.begin(), order.end(), 0);
    }
    const int value = order[std::size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, value);
}

}  // namespace

void GridModel::setSnapshot(std::shared_ptr<const GridSnapshot> snapshot) {
    beginResetModel();
    snapshot_ = std::move(snapshot);
    edited_.clear();
    rowOrder_.clear();
    colOrder_.clear();
    endResetModel();
}

void GridModel::moveShownRow(int from, int to) {
    moveInOrder(rowOrder_, rowCount(), from, to);
    emit dataChanged(index(std::min(from, to), 0), index(std::max(from, to), columnCount() - 1));
}

void GridModel::moveShownColumn(int from, int to) {
    moveInOrder(colOrder_, columnCount(), from, to);
    emit dataChanged(index(0, std::min(from, to)), index(rowCount() - 1, std::max(from, to)));
}

std::uint64_t GridModel::key(int row, int col) const {
    const int r = rowOrder_.empty() ? row : rowOrder_[std::size_t(row)];
    const int c = colOrder_.empty() ? col : colOrder_[std::size_t(col)];
    return std::uint64_t(std::uint32_t(r)) << 32 | std::uint32_t(c);
}

QString GridModel::cellText(int row, int col) const {
    if (!snapshot_) return {};
    return fromCp1250(shownBytes(row, col));
}

std::string_view GridModel::shownBytes(int row, int col) const {
    const std::uint64_t at = key(row, col);
    if (!edited_.empty())
        if (const auto found = edited_.find(at); found != edited_.end()) return found->second;
    return snapshot_->text(int(at >> 32), int(at & 0xFFFFFFFFu));
}

void GridModel::setShownText(int row, int col, const QString& text) {
    if (!snapshot_ || row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    edited_[key(row, col)] = toCp1250(text);
    emit dataChanged(index(row, col), index(row, col));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !snapshot_ ? 0 : snapshot_->rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !snapshot_ ? 0 : snapshot_->cols();
}

// A text longer than the grid can draw is drawn from its first characters, an ellipsis after them: a cell of
// hundreds of megabytes costs no more to show than one of a few words (the cell keeps its whole text).
QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !snapshot_) return {};
    const std::string_view bytes = shownBytes(index.row(), index.column());
    if (bytes.size() <= kDrawn) return fromCp1250(bytes);
    return fromCp1250(bytes.substr(0, kDrawn)) + QChar(0x2026);
}

QVariant GridModel::headerData(int section, Qt::Orientation, int role) const {
    if (role == Qt::DisplayRole) return section + 1;
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}
