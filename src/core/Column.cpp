#include "core/Column.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "core/Messages.h"

namespace {
// A dictionary column turns plain once it holds this many distinct texts and more than half its rows.
constexpr std::size_t kDictionaryFloor = 4096;
// A column of fewer rows is filled as a dictionary however many distinct texts it holds: its index costs
// little.
constexpr std::size_t kDeferRows = std::size_t(1) << 18;
}  // namespace

Column::Column(std::size_t rows, std::string_view fill) {
    if (rows) ids_ = CellIds(rows, intern(fill));
}

const char* Column::c_str(std::size_t r) const {
    ensureTexts();
    const std::uint32_t id = ids_[r];
    return id == kUnset ? txt::kEmptyValue.c_str() : chars_.data() + offsets_[id];
}

std::string_view Column::text(std::size_t r, char* room) const {
    if (!numeric()) return text(r);
    const std::uint32_t cell = numberCell(r);
    if (cell == kUnset) return std::string_view();
    if (!isNumber(cell)) return cellText(cell);
    return std::string_view(room, decimal::format(cell, room));
}

void Column::texts(std::size_t first, std::size_t n, std::string_view* out, char* room) const {
    if (!numeric()) return texts(first, n, out);
    for (std::size_t k = 0; k < n; ++k, room += decimal::kLongestText) {
        const std::uint32_t cell = numberCell(first + k);
        if (isNumber(cell))
            out[k] = std::string_view(room, decimal::format(cell, room));
        else
            out[k] = cell == kUnset ? std::string_view() : cellText(cell);
    }
}

void Column::texts(std::size_t first, std::size_t n, std::string_view* out) const {
    ensureTexts();
    constexpr std::size_t kChunk = 256, kAhead = 16, kCachedPool = 4096;
    std::uint32_t ids[kChunk];
    const bool fetch = poolSize() > kCachedPool;
    for (std::size_t done = 0; done < n; done += kChunk) {
        const std::size_t m = std::min(kChunk, n - done);
        ids_.get(first + done, m, ids);
        auto fetchEntry = [&](std::size_t k) {
            if (fetch && k < m && ids[k] != kUnset) __builtin_prefetch(offsets_.address(ids[k]));
        };
        for (std::size_t k = 0; k < kAhead; ++k) fetchEntry(k);
        for (std::size_t k = 0; k < m; ++k) {
            fetchEntry(k + kAhead);
            out[done + k] = ids[k] == kUnset ? std::string_view() : poolText(ids[k]);
            if (fetch) __builtin_prefetch(out[done + k].data());
        }
    }
}

std::uint32_t Column::append(std::string_view value) {
    if (offsets_.empty()) offsets_.push_back(0);
    // Room for the text and its zero byte at once: a long text is copied once, not twice.
    const std::size_t need = chars_.size() + value.size() + 1;
    if (need > chars_.capacity()) chars_.reserve(std::max(need, 2 * chars_.capacity()));
    chars_.append(value);
    chars_.push_back('\0');
    offsets_.push_back(chars_.size());
    return std::uint32_t(offsets_.size() - 2);
}

std::uint32_t Column::intern(std::string_view value) {
    ensureTexts();
    if (!dictionary_) {
        if (poolSize() > 2 * ids_.size() + 1024) compact();
        return append(value);
    }
    if (scanned()) {
        for (std::uint32_t id = 0; id < poolSize(); ++id)
            if (pool(id) == value) return id;
        return append(value);
    }
    return internHashed(value, TextIndex::hash(value));
}

// The texts of a column of numbers, in row order, as a plain column; from a const accessor, once for all
// the threads that ask (the others wait until it is done).
void Column::writeOutNumbers() {
    Form expected = Form::Numbers;
    if (!form_.form.compare_exchange_strong(expected, Form::Writing)) {
        while (form_.load() != Form::Texts) std::this_thread::yield();
        return;
    }
    const std::size_t rows = numbers_.size();
    Chars chars;
    PoolOffsets offsets;
    chars.reserve(chars_.size() + rows * 8);
    offsets.reserve(rows + 1);
    offsets.push_back(0);
    char room[decimal::kLongestText];
    for (std::size_t r = 0; r < rows; ++r) {
        const std::uint32_t cell = numberCell(r);
        if (cell == kUnset) continue;
        if (isNumber(cell))
            chars.append(room, decimal::format(cell, room));
        else
            chars.append(cellText(cell));
        chars.push_back('\0');
        offsets.push_back(chars.size());
        ids_.set(r, std::uint32_t(offsets.size() - 2));  // in place: the cells' count stays as it is
    }
    chars_.swap(chars);
    offsets_.swap(offsets);
    BigVector<std::uint32_t>().swap(numbers_);
    dictionary_ = false;
    form_.form.store(Form::Texts, std::memory_order_release);
}

std::uint32_t Column::internHashed(std::string_view value, std::uint64_t h) {
    if (index_.size() != poolSize()) rebuildIndex();
    auto textOf = [this](std::uint32_t id) { return pool(id); };
    const std::size_t before = index_.size();
    const std::uint32_t id = index_.findOrAdd(value, h, textOf, [&] { return append(value); });
    if (index_.size() != before && index_.size() > kDictionaryFloor && index_.size() * 2 > ids_.size()) {
        becomePlain();  // drops the new text, which no cell holds yet
        return append(value);
    }
    return id;
}

void Column::setRun(std::size_t first, const std::string_view* values, std::size_t count) {
    if (numeric()) return fillNumbers(first, values, count);
    if (first != 0 || !dictionary_) return fillRun(first, values, count);
    // The first run of a column: its first texts tell early how wide the cells must be (before they
    // outgrow a byte), the whole run how large the pool will grow, and whether it keeps numbers.
    const std::size_t probe = std::min(count, kWidthProbe);
    fillRun(0, values, probe);
    if (numbersAllowed_) considerNumbers(probe);
    if (numeric()) return fillNumbers(probe, values + probe, count - probe);
    if (dictionary_ && probe == kWidthProbe && poolSize() * 2 >= probe) widenFor(expectedDistinct(probe));
    fillRun(probe, values + probe, count - probe);
    if (dictionary_) planPool(count);
}

// The first cells of a column being read, mostly distinct and mostly numbers: the column keeps numbers.
void Column::considerNumbers(std::size_t cells) {
    if (!dictionary_ || cells < kWidthProbe || poolEntries() * 2 < cells) return;
    std::size_t numbers = 0;
    std::uint32_t cell;
    for (std::size_t r = 0; r < cells; ++r) numbers += decimal::encode(text(r), cell);
    if (numbers * 8 < cells * 7) return;
    std::vector<std::string> firstTexts(cells);
    for (std::size_t r = 0; r < cells; ++r) firstTexts[r] = std::string(text(r));
    const std::size_t rows = size();
    chars_.clear();
    offsets_.clear();
    index_.clear();
    ids_ = CellIds(rows);
    dictionary_ = false;
    numbers_.resize(rows);  // zeros: unset
    form_.form.store(Form::Numbers);
    const std::vector<std::string_view> views(firstTexts.begin(), firstTexts.end());
    fillNumbers(0, views.data(), cells);
}

// Cells of a column of numbers; once the texts that are no such number pass a share of the cells, the
// column turns into texts.
void Column::fillNumbers(std::size_t first, const std::string_view* values, std::size_t count) {
    std::uint32_t cell;
    for (std::size_t k = 0; k < count; ++k) {
        if (!decimal::encode(values[k], cell)) cell = kTextCell | append(values[k]);
        numbers_[first + k] = ~cell;
    }
    const std::size_t filled = first + count;
    if (filled >= kNumbersProbe && poolEntries() * 4 > filled) writeOutNumbers();
}

// One cell of a column of numbers written over (an edit); texts that are no such number go on adding to
// the pool, and the column turns into texts once they pass a share of its cells.
void Column::setInNumbers(std::size_t r, std::string_view value) {
    std::uint32_t cell;
    if (!decimal::encode(value, cell)) cell = kTextCell | append(value);
    numbers_[r] = ~cell;
    if (poolEntries() > kNumbersProbe && poolEntries() * 4 > numbers_.size()) writeOutNumbers();
}

void Column::fillRun(std::size_t first, const std::string_view* values, std::size_t count) {
    std::size_t done = 0;
    if (dictionary_ && !scanned()) {
        if (index_.size() != poolEntries()) rebuildIndex();
        auto textOf = [this](std::uint32_t id) { return poolText(id); };
        // A text that would take the dictionary past its share of the rows stops the run there: the column
        // turns plain, and takes the rest below.
        auto add = [&](std::size_t k) {  // k counts from values + done
            const std::size_t texts = poolEntries() + 1;
            if (texts > kDictionaryFloor && texts * 2 > ids_.size()) return TextIndex::kNone;
            return append(values[done + k]);
        };
        constexpr std::size_t kChunk = 2048;
        std::uint32_t ids[kChunk];
        while (done < count) {
            const std::size_t n = std::min(kChunk, count - done);
            const std::size_t given = index_.findOrAddAll(values + done, n, ids, textOf, add);
            ids_.set(first + done, given, ids);
            done += given;
            if (given < n) {
                becomePlain();
                break;
            }
        }
    }
    for (; done < count; ++done) ids_.set(first + done, intern(values[done]));
}

// How many distinct texts all rows will hold, from the repeats among the first cells: as if the column
// drew uniformly from some number of values, estimated from the repeats (too few repeats to tell: every
// row may be new).
double Column::expectedDistinct(std::size_t cells) const {
    const double rows = double(ids_.size()), n = double(cells), repeats = double(cells - poolSize());
    if (repeats < 4) return rows;
    const double values = n * n / (2 * repeats);
    return std::min(rows, values * -std::expm1(-rows / values));
}

// After the first run of a column being filled: when most of the run's texts were new, the pool will
// likely grow with the rows, so its buffers get room at once instead of growing step by step (each step
// copies and touches fresh memory). The text buffers get room for every row: large blocks are mapped
// storage whose pages are touched only where written, so unused room costs address space, not memory.
// The index and the cell width follow the number of distinct texts to expect.
void Column::planPool(std::size_t cells) {
    const std::size_t added = poolSize();
    if (cells < 256 || added * 2 < cells) return;
    const std::size_t rows = ids_.size();
    chars_.reserve(chars_.size() / added * rows + rows);
    offsets_.reserve(rows + 1);
    const double expected = expectedDistinct(cells);
    index_.reserve(std::size_t(expected));
    widenFor(expected);
}

void Column::deferDictionary() {
    if (!dictionary_ || numeric() || ids_.size() < kDeferRows || poolSize() * 8 <= ids_.size()) return;
    becomePlain();
    deferred_ = true;
}

void Column::settle() {
    if (numeric()) return settleNumbers();
    if (!deferred_) return;
    deferred_ = false;
    Column dictionary(ids_.size());
    constexpr std::size_t kChunk = 4096;
    std::string_view views[kChunk];
    for (std::size_t first = 0; first < ids_.size(); first += kChunk) {
        const std::size_t n = std::min(kChunk, ids_.size() - first);
        texts(first, n, views);
        // Runs of assigned cells go in together; a cell never assigned stays so.
        for (std::size_t k = 0; k < n;) {
            std::size_t end = k;
            while (end < n && assigned(first + end)) ++end;
            if (end > k) dictionary.setRun(first + k, views + k, end - k);
            k = end + 1;
        }
        if (!dictionary.isDictionary()) return;  // too many distinct texts: plain it stays
    }
    dictionary.releaseIndex();
    dictionary.name_ = std::move(name_);
    *this = std::move(dictionary);
}

// After reading: a column of numbers that repeats its texts so much that a dictionary takes less room (its
// ids fit in one or two bytes: fewer distinct texts than a quarter of its rows and than 65,535) becomes
// one, as a column of such texts would; otherwise it keeps numbers, four bytes a cell.
void Column::settleNumbers() {
    const std::size_t rows = numbers_.size();
    const std::size_t most = std::min<std::size_t>(rows / 4, 0xFFFEu);
    // The distinct cells, counted in a set of open addressing up to most (equal cells are equal texts;
    // texts that are no number count as distinct, which only makes the count larger).
    std::size_t slots = 1024;
    while (slots < 2 * most) slots *= 2;
    std::vector<std::uint32_t> seen(slots, kUnset);
    std::size_t distinct = 0;
    for (std::size_t r = 0; r < rows && distinct <= most; ++r) {
        const std::uint32_t cell = numberCell(r);
        if (cell == kUnset) continue;
        if (!isNumber(cell)) {
            ++distinct;
            continue;
        }
        std::size_t i = (cell * 0x9E3779B1u) & (slots - 1);
        while (seen[i] != kUnset && seen[i] != cell) i = (i + 1) & (slots - 1);
        if (seen[i] == kUnset) seen[i] = cell, ++distinct;
    }
    if (distinct > most) return;
    writeOutNumbers();
    deferred_ = true;
    settle();
}

void Column::widenFor(double distinct) {
    ids_.widenFor(std::uint32_t(std::min(distinct, 4.0e9)));
}

void Column::reservePool(std::size_t texts, std::size_t bytes) {
    ensureTexts();
    if (poolSize() != 0 || texts == 0) return;
    ids_.widenFor(std::uint32_t(texts - 1));
    chars_.reserve(bytes + texts);
    offsets_.reserve(texts + 1);
}

void Column::clearPool() {
    if (numeric()) {
        BigVector<std::uint32_t>().swap(numbers_);
        form_.form.store(Form::Texts);
    }
    chars_.clear();
    offsets_.clear();
    index_.clear();
    dictionary_ = true;
    ids_.fill(kUnset);
}

void Column::rebuildIndex() {
    index_.clear();
    index_.reserve(poolSize());
    for (std::uint32_t id = 0; id < poolSize(); ++id) index_.insert(id, pool(id), TextIndex::hash(pool(id)));
}

// The pool is rebuilt in row order, so that the cells filled so far, and those appended from now on, need
// no stored ids.
void Column::becomePlain() {
    dictionary_ = false;
    index_.clear();
    compact();
}

// Rebuilds the pool with the live texts only, in row order; cells assigned from the top down without a
// gap then need no stored ids.
void Column::compact() {
    Chars chars;
    PoolOffsets offsets;
    chars.reserve(chars_.capacity());
    offsets.reserve(ids_.size() + 1);
    offsets.push_back(0);
    for (std::size_t r = 0; r < ids_.size(); ++r) {
        const std::uint32_t id = ids_[r];
        if (id == kUnset) continue;
        auto t = pool(id);
        chars.append(t);
        chars.push_back('\0');
        offsets.push_back(chars.size());
        ids_.set(r, std::uint32_t(offsets.size() - 2));
    }
    chars_.swap(chars);
    offsets_.swap(offsets);
    ids_.becomeCounted();
}

// The rows of a column of numbers move with their numbers; ids_ holds no cell then and only follows the
// count.
void Column::resize(std::size_t rows) {
    const bool fewer = rows < ids_.size();
    ids_.resize(rows);
    if (fewer) ids_.shrinkToFit();
    if (numeric()) {
        numbers_.resize(rows);
        if (fewer) numbers_.shrink_to_fit();
    }
}

void Column::insertRows(std::size_t pos, std::size_t count) {
    ids_.insert(pos, count);
    if (numeric())
        numbers_.insert(numbers_.begin() + std::ptrdiff_t(std::min(pos, numbers_.size())), count, 0u);
}

void Column::eraseRows(std::size_t first, std::size_t count) {
    ids_.erase(first, count);
    if (numeric())
        numbers_.erase(numbers_.begin() + std::ptrdiff_t(first),
                       numbers_.begin() + std::ptrdiff_t(first + count));
}

void Column::moveRow(std::size_t from, std::size_t to) {
    auto rotate = [&](auto& cells) {
        if (from < to)
            cells.rotate(from, from + 1, to + 1);
        else if (to < from)
            cells.rotate(to, from, from + 1);
    };
    if (!numeric()) return rotate(ids_);
    struct Numbers {
        BigVector<std::uint32_t>& v;
        void rotate(std::size_t a, std::size_t m, std::size_t b) {
            std::rotate(v.begin() + std::ptrdiff_t(a), v.begin() + std::ptrdiff_t(m),
                        v.begin() + std::ptrdiff_t(b));
        }
    } numbers{numbers_};
    rotate(numbers);
}

void Column::reorder(const std::vector<std::uint32_t>& order, bool gather) {
    if (numeric()) {
        BigVector<std::uint32_t> cells(numbers_.size());
        for (std::size_t r = 0; r < order.size(); ++r)
            (gather ? cells[r] : cells[order[r]]) = numbers_[gather ? order[r] : r];
        numbers_.swap(cells);
        return;
    }
    ensureTexts();
    std::vector<std::uint32_t> ids(order.size());
    ids_.get(0, ids.size(), ids.data());
    for (std::size_t r = 0; r < ids.size(); ++r) {
        if (gather)
            ids_.set(r, ids[order[r]]);
        else
            ids_.set(order[r], ids[r]);
    }
}

std::size_t Column::bytes() const {
    return ids_.bytes() + chars_.capacity() + offsets_.bytes() + numbers_.capacity() * sizeof(std::uint32_t) +
           name_.bytes();
}

Column Column::joined(std::vector<Column> parts) {
    std::size_t rows = 0;
    bool numbers = true, dictionaries = true;
    for (const Column& part : parts) {
        rows += part.size();
        numbers = numbers && part.numeric();
        dictionaries = dictionaries && !part.numeric() && part.dictionary_ && !part.deferred_;
    }
    Column out(rows);
    out.numbersAllowed_ = true;
    if (parts.empty()) return out;
    if (numbers)
        out.joinNumbers(parts);
    else if (dictionaries)
        out.joinDictionaries(parts);
    else
        out.joinTexts(parts);
    return out;
}

// Each part's texts that are no numbers join the pool after those of the parts before it.
void Column::joinNumbers(std::vector<Column>& parts) {
    numbers_.resize(size());
    dictionary_ = false;
    form_.form.store(Form::Numbers);
    std::size_t at = 0;
    for (Column& part : parts) {
        const std::uint32_t base = std::uint32_t(poolEntries());
        for (std::uint32_t id = 0; id < part.poolEntries(); ++id) append(part.poolText(id));
        for (std::size_t r = 0; r < part.size(); ++r, ++at) {
            std::uint32_t cell = part.numberCell(r);
            if (cell != kUnset && !isNumber(cell)) cell = kTextCell | (base + (cell & ~kTextCell));
            numbers_[at] = ~cell;
        }
        part = Column();
    }
}

// The parts' pools, each in order of first occurrence, make one pool in that order; each part's ids are
// then mapped to it.
void Column::joinDictionaries(std::vector<Column>& parts) {
    std::vector<std::vector<std::uint32_t>> map(parts.size());
    auto textOf = [this](std::uint32_t id) { return poolText(id); };
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Column& part = parts[k];
        map[k].resize(part.poolEntries());
        for (std::uint32_t id = 0; id < part.poolEntries(); ++id) {
            const std::string_view text = part.poolText(id);
            map[k][id] = index_.findOrAdd(text, TextIndex::hash(text), textOf, [&] { return append(text); });
        }
    }
    if (poolEntries() > 0) ids_.widenFor(std::uint32_t(poolEntries() - 1));
    constexpr std::size_t kChunk = 4096;
    std::uint32_t ids[kChunk];
    std::size_t at = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        Column& part = parts[k];
        for (std::size_t first = 0; first < part.size(); first += kChunk) {
            const std::size_t n = std::min(kChunk, part.size() - first);
            part.ids_.get(first, n, ids);
            const std::vector<std::uint32_t>& to = map[k];
            for (std::size_t i = 0; i < n; ++i) ids[i] = ids[i] == kUnset ? kUnset : to[ids[i]];
            ids_.set(at + first, n, ids);
        }
        at += part.size();
        part = Column();
    }
    index_.clear();
    if (poolEntries() > kDictionaryFloor && poolEntries() * 2 > size()) becomePlain();
}

// Every row's text appended in row order: a plain column, which settle() may make a dictionary.
void Column::joinTexts(std::vector<Column>& parts) {
    dictionary_ = false;
    deferred_ = true;
    std::size_t bytes = 0;
    for (const Column& part : parts) bytes += part.numeric() ? part.size() * 8 : part.chars_.size();
    chars_.reserve(bytes + size());
    offsets_.reserve(size() + 1);
    char room[decimal::kLongestText];
    std::size_t at = 0;
    for (Column& part : parts) {
        const bool numbers = part.numeric();
        for (std::size_t r = 0; r < part.size(); ++r, ++at) {
            const std::uint32_t cell = numbers ? part.numberCell(r) : part.ids_[r];
            if (cell == kUnset) continue;
            const std::string_view text = numbers ? part.text(r, room) : part.poolText(cell);
            ids_.set(at, append(text));
        }
        part = Column();
    }
}
