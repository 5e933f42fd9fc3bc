#pragma once
// What the grid shows: an immutable copy of a table's texts, built by the show task and read by the grid's
// model, so that later changes of the table never race the view. Each column keeps its distinct texts once
// and a narrow code per row (1, 2 or 4 bytes) while it has few of them, else one text buffer with offsets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class mDane;

class SnapshotColumn {
  public:
    std::string_view text(std::size_t row) const;

    std::size_t bytes() const;

  private:
    friend class GridSnapshot;
    std::uint64_t start(std::size_t entry) const {
        return starts32_.empty() ? starts_[entry] : starts32_[entry];
    }
    void append(std::string_view text);

    std::string chars_;
    // Entry k spans [start(k), start(k + 1)); 32-bit starts while the texts fit, else 64-bit.
    std::vector<std::uint32_t> starts32_{0};
    std::vector<std::uint64_t> starts_;
    std::vector<std::uint8_t> codes8_;  // one of the three code arrays is used; none for a text buffer
    std::vector<std::uint16_t> codes16_;
    std::vector<std::uint32_t> codes32_;
};

class GridSnapshot {
  public:
    // rows x cols cells; an empty table is shown as 10 x 10 cells of its missing-value mark. progress is
    // called now and then with the share done (0 ... 1).
    static std::shared_ptr<const GridSnapshot> build(const mDane* table,
                                                     const std::function<void(double)>& progress = {});

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int classColumn() const { return classCol_; }  // table column, -1 when none
    int cellWidth() const { return cellWidth_; }   // longest cell text in characters plus 2 (25 without data)
    std::string_view text(int row, int col) const {
        return columns_[std::size_t(col)].text(std::size_t(row));
    }
    std::size_t bytes() const;

  private:
    static SnapshotColumn copyColumn(const mDane& table, int col, std::size_t& longest);

    std::vector<SnapshotColumn> columns_;
    int rows_ = 0;
    int cols_ = 0;
    int classCol_ = -1;
    int cellWidth_ = 25;
};
