#include "io/RowBlocks.h"

#include <algorithm>

RowBlocks::RowBlocks(mDane& table) : table_(table), width_(std::size_t(std::max(table.cols(), 0))) {
    limit_ = int(std::clamp<std::size_t>(kBlockCells / std::max<std::size_t>(width_, 1), 1, kBlockRows));
}

void RowBlocks::store() {
    if (rows_ > 0) {
        starts_.push_back(std::uint32_t(chars_.size()));
        const std::size_t rows = std::size_t(rows_);
        views_.resize(rows);
        for (std::size_t c = 0; c < width_; ++c) {
            for (std::size_t r = 0; r < rows; ++r) {
                const std::size_t k = r * width_ + c;
                views_[r] = std::string_view(chars_.data() + starts_[k], starts_[k + 1] - starts_[k]);
            }
            Column& column = table_.column(int(c));
            column.setRun(std::size_t(first_), views_.data(), rows);
            column.deferDictionary();
        }
    }
    first_ += rows_;
    rows_ = 0;
    starts_.clear();
    chars_.clear();
}

void RowBlocks::finish() {
    store();
    for (std::size_t c = 0; c < width_; ++c) table_.column(int(c)).settle();
}
