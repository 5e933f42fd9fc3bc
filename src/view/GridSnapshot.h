#pragma once
// What the grid shows: an immutable copy of a table's texts, built by the show task and read by the grid's
// model, so that later changes of the table never race the view. Each column keeps its distinct texts once
// and a narrow code per row (1, 2 or 4 bytes) while it has few of them, else one text buffer with offsets.
// While copying, the show task also picks out each column's few widest texts, so that the grid measures
// only those in its font. Beside the texts it keeps what the grid's column header says of each column: its
// attribute name, whether it is continuous, which column holds the class, and the encoding of the bytes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextEncoding.h"
#include "core/mStruct.h"

class mDane;
class WorkerPool;

// What the snapshot takes from the document besides its table.
struct SnapshotSettings {
    const Flags* continuous = nullptr;  // the continuous-attribute flags, none when the document has none
    TextEncoding encoding = TextEncoding::Cp1250;
    bool byteOrderMark = false;  // the document's file begins with one (and is written so)
};

// The advance of each byte's character (Windows-1250) in the grid's font, in any unit. A text's estimated
// width is the sum over its characters; the grid measures the few texts of largest estimate exactly.
using CharWidths = std::array<std::uint16_t, 256>;

class SnapshotColumn {
  public:
    std::string_view text(std::size_t row) const;
    // The column's texts most likely to be the widest shown: at most GridSnapshot::kWidestTexts distinct
    // texts, widest first by the estimate.
    std::vector<std::string_view> widestTexts() const;

    std::size_t bytes() const;

    // The column as entries: each row shows the text of one entry. A column of codes keeps each of its
    // texts once (a text may also be kept that no row shows); a text buffer keeps an entry for each row.
    bool coded() const { return !codes8_.empty() || !codes16_.empty() || !codes32_.empty(); }
    std::size_t entries() const { return (starts32_.empty() ? starts_.size() : starts32_.size()) - 1; }
    std::uint32_t entry(std::size_t row) const {
        if (!codes8_.empty()) return codes8_[row];
        if (!codes16_.empty()) return codes16_[row];
        if (!codes32_.empty()) return codes32_[row];
        return std::uint32_t(row);
    }
    std::string_view entryText(std::size_t entry) const {
        const std::uint64_t from = start(entry);
        return std::string_view(chars_.data() + from, start(entry + 1) - from);
    }

  private:
    friend class GridSnapshot;
    friend class WidestPicker;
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
    std::vector<std::uint32_t> widest_;  // entries, widest first
};

class GridSnapshot {
  public:
    static constexpr std::size_t kWidestTexts = 4;

    // rows x cols cells; an empty table is shown as 10 x 10 cells of its missing-value mark. progress is
    // called now and then with the share done (0 ... 1). Every text shown is ranked by its width estimated
    // from widths (by its length without them). The columns are copied on pool when given; progress is
    // then called from the calling thread alone.
    static std::shared_ptr<const GridSnapshot> build(const mDane* table,
                                                     const std::function<void(double)>& progress = {},
                                                     const CharWidths* widths = nullptr,
                                                     const SnapshotSettings& settings = {},
                                                     WorkerPool* pool = nullptr);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int classColumn() const { return classCol_; }  // table column, -1 when none
    // The encoding of every text kept (cells and names).
    TextEncoding encoding() const { return encoding_; }
    bool byteOrderMark() const { return byteOrderMark_; }
    // The column's attribute name (empty: none); a table of today's layouts names none of its columns.
    std::string_view name(int col) const {
        return std::size_t(col) < names_.size() ? std::string_view(names_[std::size_t(col)])
                                                : std::string_view();
    }
    bool named() const { return !names_.empty(); }
    // The column is marked continuous (a document without flags has no continuous column).
    bool continuous(int col) const {
        return std::size_t(col) < continuous_.size() && continuous_[std::size_t(col)] != 0;
    }
    // The table had cells (without them the grid shows its missing-value mark in 10 x 10 cells).
    bool hasCells() const { return hasCells_; }
    const SnapshotColumn& column(int col) const { return columns_[std::size_t(col)]; }
    std::string_view text(int row, int col) const {
        return columns_[std::size_t(col)].text(std::size_t(row));
    }
    std::vector<std::string_view> widestTexts(int col) const {
        return columns_[std::size_t(col)].widestTexts();
    }
    std::size_t bytes() const;

  private:
    static SnapshotColumn copyColumn(const mDane& table, int col, const CharWidths* widths);

    std::vector<SnapshotColumn> columns_;
    int rows_ = 0;
    int cols_ = 0;
    int classCol_ = -1;
    bool hasCells_ = false;
    TextEncoding encoding_ = TextEncoding::Cp1250;
    bool byteOrderMark_ = false;
    std::vector<std::string> names_;  // one a column, or none
    Flags continuous_;                // one a column, or none
};
