#include "view/GridSnapshot.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/mDane.h"

namespace {

constexpr int kEmptyTableSize = 10;

template <typename Code>
void fillCodes(const Column& column, std::uint32_t unsetCode, std::vector<Code>& codes) {
    codes.resize(column.size());
    for (std::size_t r = 0; r < column.size(); ++r) {
        const std::uint32_t id = column.id(r);
        codes[r] = Code(id == Column::kUnset ? unsetCode : id);
    }
}

}  // namespace

std::string_view SnapshotColumn::text(std::size_t row) const {
    std::size_t entry = row;
    if (!codes8_.empty())
        entry = codes8_[row];
    else if (!codes16_.empty())
        entry = codes16_[row];
    else if (!codes32_.empty())
        entry = codes32_[row];
    const std::uint64_t from = start(entry);
    return std::string_view(chars_.data() + from, start(entry + 1) - from);
}

void SnapshotColumn::append(std::string_view text) {
    chars_.append(text);
    if (!starts32_.empty() && chars_.size() > 0xFFFFFFFFu) {
        starts_.assign(starts32_.begin(), starts32_.end());
        starts32_.clear();
        starts32_.shrink_to_fit();
    }
    if (starts32_.empty())
        starts_.push_back(chars_.size());
    else
        starts32_.push_back(std::uint32_t(chars_.size()));
}

std::size_t SnapshotColumn::bytes() const {
    return chars_.capacity() + starts32_.capacity() * 4 + starts_.capacity() * 8 + codes8_.capacity() +
           codes16_.capacity() * 2 + codes32_.capacity() * 4;
}

SnapshotColumn GridSnapshot::copyColumn(const mDane& table, int col, std::size_t& longest) {
    const Column& column = table.column(col);
    SnapshotColumn out;
    auto append = [&](std::string_view text) {
        out.append(text);
        longest = std::max(longest, text.size());
    };
    if (column.isDictionary()) {
        // The distinct texts once, then the never-assigned text as one more entry.
        const std::size_t entries = column.poolSize() + 1;
        std::vector<char> used(entries, 0);
        for (std::size_t r = 0; r < column.size(); ++r)
            used[column.assigned(r) ? column.id(r) : column.poolSize()] = 1;
        for (std::uint32_t id = 0; id < column.poolSize(); ++id) {
            out.append(column.pool(id));
            if (used[id]) longest = std::max(longest, column.pool(id).size());
        }
        if (used.back())
            append(txt::kEmptyValue);
        else
            out.append({});
        const auto unsetCode = std::uint32_t(column.poolSize());
        if (entries <= 0x100)
            fillCodes(column, unsetCode, out.codes8_);
        else if (entries <= 0x10000)
            fillCodes(column, unsetCode, out.codes16_);
        else
            fillCodes(column, unsetCode, out.codes32_);
    } else {
        out.starts32_.reserve(column.size() + 1);
        for (std::size_t r = 0; r < column.size(); ++r)
            append(column.assigned(r) ? column.text(r) : std::string_view(txt::kEmptyValue));
    }
    out.chars_.shrink_to_fit();
    return out;
}

std::shared_ptr<const GridSnapshot> GridSnapshot::build(const mDane* table,
                                                        const std::function<void(double)>& progress) {
    auto snapshot = std::make_shared<GridSnapshot>();
    if (!table) return snapshot;
    snapshot->classCol_ = table->option.classCol;
    const int rows = table->option.rows;
    const int cols = table->option.cols;
    snapshot->rows_ = rows > 0 ? rows : kEmptyTableSize;
    snapshot->cols_ = cols > 0 ? cols : kEmptyTableSize;
    if (!table->hasData() || table->rows() != snapshot->rows_ || table->cols() != snapshot->cols_) {
        // Without cells every cell shows the missing-value mark.
        const std::string_view mark = table->option.missingMark.view();
        for (int c = 0; c < snapshot->cols_; ++c) {
            SnapshotColumn column;
            column.append(mark);
            column.codes8_.assign(std::size_t(snapshot->rows_), 0);
            snapshot->columns_.push_back(std::move(column));
        }
        return snapshot;
    }
    std::size_t longest = 0;
    snapshot->columns_.reserve(std::size_t(cols));
    for (int c = 0; c < cols; ++c) {
        snapshot->columns_.push_back(copyColumn(*table, c, longest));
        if (progress) progress(double(c + 1) / cols);
    }
    snapshot->cellWidth_ = int(longest) + 2;
    return snapshot;
}

std::size_t GridSnapshot::bytes() const {
    std::size_t total = sizeof(*this);
    for (const SnapshotColumn& c : columns_) total += c.bytes();
    return total;
}
