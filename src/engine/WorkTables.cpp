/*
 * Implements the lookups behind the work tables. SymbolRow keeps a hashed text index over its
 * values and catches it up lazily, so slots added through addNew get indexed on the next lookup.
 * PairIndex numbers (class, value slot) pairs in order of first meeting, either in a flat array or
 * in an open-addressing hash table, chosen at each reset. OccurrenceMatrix answers pair counts
 * through each column's PairIndex and builds the per-class lists of pairs once, on first request.
 */
#include "engine/WorkTables.h"

#include <algorithm>

namespace {
// Marks a free slot in the hashed pair table, so no real pair key may equal it.
constexpr std::uint64_t kEmptyKey = ~std::uint64_t(0);

// Folds high bits into low ones before masking. Without it, with values_ = 1024 and a 1024-slot
// table, every key k * 1024 + v would mask to v, so all classes of one value slot would pile into
// one probe chain.
std::size_t mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return std::size_t(k);
}
}  // namespace

void SymbolRow::indexAll() const {
    // Starts at indexed_, so a caught-up row does no work here. addNew does not touch the index,
    // which is why every lookup calls this first.
    for (; indexed_ < std::size_t(size()); ++indexed_) {
        const std::string_view value = symbol(int(indexed_));
        index_.insert(std::uint32_t(indexed_), value, TextIndex::hash(value));
    }
}

int SymbolRow::find(std::string_view value) const {
    indexAll();
    auto textOf = [this](std::uint32_t id) { return symbol(int(id)); };
    std::uint32_t id = index_.find(value, TextIndex::hash(value), textOf);
    return id == TextIndex::kNone ? kAbsent : int(id);
}

void SymbolRow::findOrAddAll(const std::vector<std::string_view>& values, int& counter,
                             std::vector<int>& slots) {
    indexAll();
    index_.reserve(std::size_t(size()) + values.size());  // no growth in between: prefetched slots stay
    auto textOf = [this](std::uint32_t id) { return symbol(int(id)); };
    slots.resize(values.size());
    index_.visitHashed(values.data(), values.size(), [&](std::size_t k, std::uint64_t h) {
        slots[k] = int(index_.findOrAdd(values[k], h, textOf, [&] {
            // findOrAdd puts the new slot into index_ itself, so indexed_ must move with it;
            // otherwise the next indexAll would insert the value a second time.
            ++indexed_;
            return std::uint32_t(addNew(values[k], counter++));
        }));
        return true;
    });
}

int SymbolRow::addNew(std::string_view value, int number) {
    chars_.append(value);
    // Stores one past the text's end, so the text starts where the previous entry ended. Its count
    // starts at 0.
    entries_.push_back(Entry{chars_.size(), 0, number});
    return size() - 1;
}

void PairIndex::reset(std::uint32_t classes, std::uint32_t values, std::size_t rows) {
    values_ = values;
    next_ = 0;
    const std::uint64_t cells = std::uint64_t(classes) * values;
    // Dense when the flat table is at most 4 cells per row plus 65536. For example, 3 classes x
    // 10000 values with 1000 rows gives 30000 ≤ 69536, so it is dense; 1000 x 100000 with 1000000
    // rows gives 100000000 > 4065536, so it is hashed.
    dense_ = cells <= 4 * std::uint64_t(rows) + 65536;
    // Storage kept from an earlier reset may hold old pairs, past the size too: zero all of it (fresh
    // storage is zero already, and a vector grown without a value leaves it as it is).
    denseSlots_.resize(denseSlots_.capacity());
    std::fill(denseSlots_.begin(), denseSlots_.end(), 0u);
    keys_.clear();
    vals_.clear();
    if (dense_)
        denseSlots_.resize(std::size_t(cells));
    else
        keys_.assign(1024, kEmptyKey), vals_.assign(1024, kNone);
}

std::uint32_t PairIndex::find(std::uint32_t k, std::uint32_t v) const {
    const std::uint64_t kv = key(k, v);
    // A key past the table, such as any key after clear has left it empty, also gives kNone.
    if (dense_) return kv < denseSlots_.size() ? denseSlots_[std::size_t(kv)] - 1 : kNone;  // 0 - 1 is kNone
    const std::size_t mask = keys_.size() - 1;
    // Linear probing ends at the key or a free slot. A free slot always exists because findOrAdd
    // keeps the table at most half full.
    for (std::size_t i = mix(kv) & mask;; i = (i + 1) & mask) {
        if (keys_[i] == kv) return vals_[i];
        if (keys_[i] == kEmptyKey) return kNone;
    }
}

std::uint32_t PairIndex::findOrAdd(std::uint32_t k, std::uint32_t v) {
    const std::uint64_t kv = key(k, v);
    if (dense_) {
        std::uint32_t& slot = denseSlots_[std::size_t(kv)];
        // There is no bounds check here, so k and v must stay below the class and value counts
        // given to reset.
        if (slot == 0) slot = ++next_;
        return slot - 1;
    }
    // Doubles before an insert would pass half full: with 1024 slots, inserting pair 513 (next_ =
    // 512) gives 2 * 513 > 1024, so the table grows.
    if (2 * (std::size_t(next_) + 1) > keys_.size()) grow();
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = mix(kv) & mask;; i = (i + 1) & mask) {
        if (keys_[i] == kv) return vals_[i];
        if (keys_[i] == kEmptyKey) {
            keys_[i] = kv;
            vals_[i] = next_;
            return next_++;
        }
    }
}

void PairIndex::grow() {
    // Rehashes into twice the size, carrying each pair's number, so numbering does not change.
    std::vector<std::uint64_t> keys(keys_.size() * 2, kEmptyKey);
    std::vector<std::uint32_t> vals(keys.size(), kNone);
    const std::size_t mask = keys.size() - 1;
    for (std::size_t j = 0; j < keys_.size(); ++j) {
        if (keys_[j] == kEmptyKey) continue;
        std::size_t i = mix(keys_[j]) & mask;
        while (keys[i] != kEmptyKey) i = (i + 1) & mask;
        keys[i] = keys_[j];
        vals[i] = vals_[j];
    }
    keys_.swap(keys);
    vals_.swap(vals);
}

int OccurrenceMatrix::pairCount(int c, int k, int slot) const {
    // An out-of-range column, class or slot counts as 0, the same as a pair never met.
    if (c < 0 || c >= int(columns.size()) || k < 0 || slot < 0) return 0;
    const ColumnCounts& col = columns[std::size_t(c)];
    std::uint32_t p = col.index.find(std::uint32_t(k), std::uint32_t(slot));
    return p == PairIndex::kNone ? 0 : col.pairs[p].count;
}

// Each pair entered in its class row in the order first met: row by row, and within a row column by
// column. Every column lists its pairs by first row already, so a counting sort by row, filled column by
// column, gives that order.
const std::vector<BigVector<OccurrenceMatrix::Entry>>& OccurrenceMatrix::classRows() const {
    if (ordered_) return entries_;
    // start[r + 1] first counts the pairs first met in row r; the prefix sum then turns start into
    // each row's first place. With 2 pairs in row 0 and 3 in row 1, start becomes 0, 2, 5.
    std::vector<std::uint32_t> start(rows + 1, 0);
    std::size_t total = 0;
    for (const auto& column : firstRow) {
        for (std::uint32_t r : column) ++start[r + 1];
        total += column.size();
    }
    for (std::size_t r = 0; r < rows; ++r) start[r + 1] += start[r];
    BigVector<Entry> order(total);
    // Columns are walked in order, and within a column by pair number, so pairs sharing a row land
    // column by column.
    for (std::size_t c = 0; c < firstRow.size(); ++c)
        for (std::size_t p = 0; p < firstRow[c].size(); ++p)
            order[start[firstRow[c][p]]++] = {int(c), std::uint32_t(p)};
    entries_.assign(std::size_t(classes.size()), {});
    // Counting each class's pairs first lets every list reserve exactly; the second pass keeps the
    // row order.
    std::vector<std::size_t> perClass(entries_.size(), 0);
    for (const auto& e : order) ++perClass[columns[std::size_t(e.column)].pairs[e.pair].klass];
    for (std::size_t k = 0; k < perClass.size(); ++k) entries_[k].reserve(perClass[k]);
    for (const auto& e : order) entries_[columns[std::size_t(e.column)].pairs[e.pair].klass].push_back(e);
    ordered_ = true;
    return entries_;
}
