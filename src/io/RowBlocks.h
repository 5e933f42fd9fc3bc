#pragma once
// RowBlocks: fills a new table from its rows, top to bottom, a block of rows at a time. The fields of a
// block are copied into one buffer (a reader's line does not outlive the next read) and stored column by
// column, so that each column's dictionary stays in the cache while its cells are stored. A long row, or
// one wider than a block, goes to the table directly, field by field. The rows go into one table, or into
// whatever table a reader hands over in parts says holds them (Target).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"

class RowBlocks {
  public:
    // The table holding count rows from row `first` on, and the place of `first` in it.
    using Target = std::function<mDane&(int first, int count, std::size_t& at)>;

    // All rows into table (rows x cols cells, never assigned); its columns keep numbers where they are
    // mostly distinct numbers (see Column).
    explicit RowBlocks(mDane& table);
    // cols columns into the tables target names; a block holds at most limit rows.
    RowBlocks(int cols, Target target, int limit);

    // Row `row` (the next one): fields(put) calls put(text) for each of the table's columns in order.
    // rowBytes: the size of the text the fields come from (a long row is stored directly).
    template <typename Fields>
    void add(int row, std::size_t rowBytes, Fields&& fields) {
        if (rowBytes > kLongLine || width_ > kBlockCells) {
            flush();
            std::size_t at = 0;
            mDane& table = target_(row, 1, at);
            int col = 0;
            fields([&](std::string_view field) { table.column(col++).setRun(at, &field, 1); });
            first_ = row + 1;
            return;
        }
        fields([this](std::string_view field) {
            starts_.push_back(std::uint32_t(chars_.size()));
            chars_.append(field);
        });
        if (++rows_ == limit_ || chars_.size() >= kBlockBytes) flush();
    }
    // Stores the rows gathered so far.
    void flush();
    // Stores what is left and settles every column of the one table (see Column::settle).
    void finish();
    // The rows stored so far: the first row of the block being gathered.
    int stored() const { return first_; }

    // A block holds at most kBlockRows rows and kBlockCells fields, and is stored once its text passes
    // kBlockBytes; a row from more than kLongLine bytes goes to the table directly. So a block's text stays
    // below kBlockBytes + kLongLine + 11 * kBlockCells (a reader's "Brak danych" for each missing field),
    // and the 32-bit offsets of its fields can never wrap.
    static constexpr int kBlockRows = 2048;
    static constexpr std::size_t kBlockCells = std::size_t(1) << 20;
    static constexpr std::size_t kBlockBytes = std::size_t(16) << 20;
    static constexpr std::size_t kLongLine = std::size_t(1) << 20;
    static_assert(kBlockBytes + kLongLine + 11 * kBlockCells < 0xFFFFFFFFu, "a block's offsets are 32-bit");

  private:
    std::size_t width_;
    Target target_;
    mDane* whole_ = nullptr;  // the one table, when there is one
    int first_ = 0;           // the block's first row
    int rows_ = 0;            // rows in the block; no more than limit_
    int limit_ = kBlockRows;
    std::string chars_;                    // the texts of the gathered fields, one after another
    std::vector<std::uint32_t> starts_;    // where each field starts, row by row
    std::vector<std::string_view> views_;  // one column of the block
};
