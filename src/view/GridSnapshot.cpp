#include "view/GridSnapshot.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/Messages.h"
#include "core/WorkerPool.h"
#include "core/mDane.h"

namespace {

constexpr int kEmptyTableSize = 10;

constexpr std::size_t kRun = 1024;  // rows read from a column at a time

// The column's ids as codes (a cell never assigned as unsetCode), marking in used each code some cell
// shows.
template <typename Code>
void fillCodes(const Column& column, std::uint32_t unsetCode, std::vector<Code>& codes,
               std::vector<char>& used) {
    codes.resize(column.size());
    std::uint32_t ids[kRun];
    for (std::size_t first = 0; first < column.size(); first += kRun) {
        const std::size_t n = std::min(kRun, column.size() - first);
        column.ids(first, n, ids);
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t code = ids[k] == Column::kUnset ? unsetCode : ids[k];
            used[code] = 1;
            codes[first + k] = Code(code);
        }
    }
}

}  // namespace

// Keeps the entries of a column whose texts have the largest estimated widths, each text once.
class WidestPicker {
  public:
    WidestPicker(const SnapshotColumn& column, const CharWidths* widths) : column_(column), widths_(widths) {
        if (widths_) widest_ = *std::max_element(widths_->begin(), widths_->end());
    }

    void offer(std::string_view text, std::uint32_t entry) {
        const bool full = kept_.size() == GridSnapshot::kWidestTexts;
        // No text of this length can pass the narrowest one kept.
        if (full && std::uint64_t(text.size()) * widest_ <= kept_.back().estimate) return;
        const std::uint64_t estimate = estimateOf(text);
        if (full && estimate <= kept_.back().estimate) return;
        for (const Kept& k : kept_)
            if (k.estimate == estimate && column_.entryText(k.entry) == text) return;
        const auto at =
            std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.estimate < estimate; });
        kept_.insert(at, Kept{estimate, entry});
        if (kept_.size() > GridSnapshot::kWidestTexts) kept_.pop_back();
    }

    std::vector<std::uint32_t> entries() const {
        std::vector<std::uint32_t> out;
        for (const Kept& k : kept_) out.push_back(k.entry);
        return out;
    }

  private:
    struct Kept {
        std::uint64_t estimate;
        std::uint32_t entry;
    };

    std::uint64_t estimateOf(std::string_view text) const {
        if (!widths_) return text.size();
        std::uint64_t sum = 0;
        for (const char ch : text) sum += (*widths_)[static_cast<unsigned char>(ch)];
        return sum;
    }

    const SnapshotColumn& column_;
    const CharWidths* widths_;
    std::uint64_t widest_ = 1;  // the largest advance of one character
    std::vector<Kept> kept_;
};

std::string_view SnapshotColumn::text(std::size_t row) const {
    return entryText(entry(row));
}

std::vector<std::string_view> SnapshotColumn::widestTexts() const {
    std::vector<std::string_view> out;
    for (std::uint32_t entry : widest_) out.push_back(entryText(entry));
    return out;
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
           codes16_.capacity() * 2 + codes32_.capacity() * 4 + widest_.capacity() * 4;
}

SnapshotColumn GridSnapshot::copyColumn(const mDane& table, int col, const CharWidths* widths) {
    const Column& column = table.column(col);
    SnapshotColumn out;
    WidestPicker widest(out, widths);
    if (column.isDictionary()) {
        // The distinct texts once, then the never-assigned text as one more entry; only the texts some
        // cell shows are candidates for the widest.
        const std::size_t entries = column.poolSize() + 1;
        const auto unsetCode = std::uint32_t(column.poolSize());
        std::vector<char> used(entries, 0);
        if (entries <= 0x100)
            fillCodes(column, unsetCode, out.codes8_, used);
        else if (entries <= 0x10000)
            fillCodes(column, unsetCode, out.codes16_, used);
        else
            fillCodes(column, unsetCode, out.codes32_, used);
        for (std::uint32_t id = 0; id < column.poolSize(); ++id) {
            out.append(column.pool(id));
            if (used[id]) widest.offer(column.pool(id), id);
        }
        out.append(used.back() ? std::string_view(txt::kEmptyValue) : std::string_view());
        if (used.back()) widest.offer(txt::kEmptyValue, unsetCode);
    } else {
        // The texts a run of rows at a time: the column fetches them ahead, which counts once its rows are
        // no longer in the order of its texts (after a sort). A column of numbers writes them in room and
        // stays so (the document is busy while its snapshot is taken, as while it is saved).
        const bool numbers = column.numeric();
        out.starts32_.reserve(column.size() + 1);
        std::string_view run[kRun];
        std::vector<char> room(numbers ? kRun * decimal::kLongestText : 0);
        for (std::size_t first = 0; first < column.size(); first += kRun) {
            const std::size_t n = std::min(kRun, column.size() - first);
            if (numbers)
                column.texts(first, n, run, room.data());
            else
                column.texts(first, n, run);
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t r = first + k;
                const bool unset = run[k].empty() &&
                                   (numbers ? column.numberCell(r) == Column::kUnset : !column.assigned(r));
                const std::string_view text = unset ? std::string_view(txt::kEmptyValue) : run[k];
                out.append(text);
                widest.offer(text, std::uint32_t(r));
            }
        }
    }
    out.chars_.shrink_to_fit();
    out.widest_ = widest.entries();
    return out;
}

std::shared_ptr<const GridSnapshot> GridSnapshot::build(const mDane* table,
                                                        const std::function<void(double)>& progress,
                                                        const CharWidths* widths,
                                                        const SnapshotSettings& settings, WorkerPool* pool) {
    auto snapshot = std::make_shared<GridSnapshot>();
    snapshot->encoding_ = settings.encoding;
    snapshot->byteOrderMark_ = settings.byteOrderMark;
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
            column.widest_ = {0};
            snapshot->columns_.push_back(std::move(column));
        }
        return snapshot;
    }
    snapshot->hasCells_ = true;
    if (table->named()) snapshot->names_ = table->names();
    if (settings.continuous) snapshot->continuous_ = *settings.continuous;
    // The columns beside each other (a small table's on this thread); the share done is told from the
    // calling thread alone.
    constexpr std::size_t kSharedCells = 1 << 16;
    if (std::size_t(rows) * std::size_t(cols) < kSharedCells) pool = nullptr;
    snapshot->columns_.resize(std::size_t(cols));
    std::atomic<int> done{0};
    const std::thread::id caller = std::this_thread::get_id();
    forEachPart(pool, std::size_t(cols), [&](std::size_t c) {
        snapshot->columns_[c] = copyColumn(*table, int(c), widths);
        const int finished = ++done;
        if (progress && std::this_thread::get_id() == caller) progress(double(finished) / cols);
    });
    return snapshot;
}

std::size_t GridSnapshot::bytes() const {
    std::size_t total = sizeof(*this);
    for (const SnapshotColumn& c : columns_) total += c.bytes();
    return total;
}
