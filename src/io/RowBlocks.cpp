/*
 * Stores the rows that add gathers into the target's columns. Fields are appended to chars_, with
 * their offsets in starts_, row after row. flush then hands each column its run of the block's
 * cells at the place the target names. The one-table constructor lets that table's columns keep
 * numbers, and finish settles them after the last flush.
 */
#include "io/RowBlocks.h"

#include <algorithm>

namespace {

// Rows per block are kBlockCells divided by the width, kept within 1 .. kBlockRows and then within
// the given limit (at least 1). For example, a width of 1000 gives 1048 rows.
int blockLimit(std::size_t width, int limit) {
    const int fit = int(std::clamp<std::size_t>(RowBlocks::kBlockCells / std::max<std::size_t>(width, 1), 1,
                                                RowBlocks::kBlockRows));
    return std::min(fit, std::max(limit, 1));
}

}  // namespace

RowBlocks::RowBlocks(mDane& table)
    : width_(std::size_t(std::max(table.cols(), 0))),
      target_([&table](int first, int, std::size_t& at) -> mDane& {
          at = std::size_t(first);
          return table;
      }),
      whole_(&table),
      limit_(blockLimit(width_, kBlockRows)) {
    for (int c = 0; c < table.cols(); ++c) table.column(c).allowNumbers();
}

RowBlocks::RowBlocks(int cols, Target target, int limit)
    : width_(std::size_t(std::max(cols, 0))), target_(std::move(target)), limit_(blockLimit(width_, limit)) {}

void RowBlocks::flush() {
    if (rows_ > 0) {
        // This closing offset makes starts_[k + 1] - starts_[k] the length of every field k, the
        // last one included.
        starts_.push_back(std::uint32_t(chars_.size()));
        const std::size_t rows = std::size_t(rows_);
        std::size_t at = 0;
        mDane& table = target_(first_, rows_, at);
        views_.resize(rows);
        for (std::size_t c = 0; c < width_; ++c) {
            for (std::size_t r = 0; r < rows; ++r) {
                const std::size_t k = r * width_ + c;
                views_[r] = std::string_view(chars_.data() + starts_[k], starts_[k + 1] - starts_[k]);
            }
            Column& column = table.column(int(c));
            column.setRun(at, views_.data(), rows);
            column.deferDictionary();
        }
    }
    first_ += rows_;
    rows_ = 0;
    starts_.clear();
    chars_.clear();
}

void RowBlocks::finish() {
    flush();
    if (whole_)
        for (std::size_t c = 0; c < width_; ++c) whole_->column(int(c)).settle();
}
