/*
 * Provides the helpers that the engine's procedures share. Column texts become dense codes, which
 * procedures map to work-table slots or to new cell texts. Those texts come back as whole columns
 * (columnFromKeys, blockColumns) or as rewritten ones. installTable then swaps the new table into
 * the context, and expandFlags widens the continuous flags to the new layout. forEachColumn and
 * forEachColumnInTurn spread per-column passes over the context's pool.
 */
#include "engine/EngineSteps.h"

#include <algorithm>

namespace engine {

namespace {
// Above this many texts, a column of distinct texts skips the dictionary and stores its texts
// plainly.
constexpr std::size_t kPlainTexts = 4096;
}  // namespace

ColumnCodes symbolCodes(const mDane& t, int c) {
    ColumnCodes cc = t.codes(c);
    int firstEmpty = -1, empties = 0;
    for (std::size_t k = 0; k < cc.values.size(); ++k)
        if (cc.values[k].empty()) firstEmpty = firstEmpty < 0 ? int(k) : firstEmpty, ++empties;
    // Zero or one empty text needs no merge, so the codes come back as the table gave them.
    if (empties < 2) return cc;
    // Merge the second empty text into the first; later codes move down by one.
    std::vector<std::uint32_t> remap(cc.values.size());
    std::vector<std::string_view> values;
    for (std::size_t k = 0; k < cc.values.size(); ++k) {
        if (cc.values[k].empty() && int(k) != firstEmpty) {
            // Every empty text after the first takes the first one's code, which is already set
            // since firstEmpty < k. For example, values a, empty, b, empty give remap 0, 1, 2, 1
            // and values a, empty, b.
            remap[k] = remap[std::size_t(firstEmpty)];
            continue;
        }
        remap[k] = std::uint32_t(values.size());
        values.push_back(cc.values[k]);
    }
    for (auto& code : cc.code) code = remap[code];
    cc.values = std::move(values);
    return cc;
}

std::vector<int> codeCounts(const ColumnCodes& cc) {
    std::vector<int> counts(cc.values.size(), 0);
    for (std::uint32_t code : cc.code) ++counts[code];
    return counts;
}

bool flagged(const EngineContext& ctx, int c) {
    const Flags* f = ctx.flags();
    // Only a flag of exactly 1 counts. With no flags, or with a column past their end, the column
    // is not continuous.
    return f && c >= 0 && c < int(f->size()) && (*f)[std::size_t(c)] == 1;
}

bool converted(const EngineContext& ctx, int c) {
    return c != ctx.data().option.classCol && !flagged(ctx, c);
}

bool copiedThrough(const EngineContext& ctx, int c) {
    return !converted(ctx, c);
}

namespace {

// Fills an empty column: row r gets text[key[r]].
void fillFromKeys(Column& col, const CodeVector& key, const CodeTexts& text, bool distinct) {
    // Many different texts (numbers of many values) are each interned once anyway: skip the dictionary.
    if (distinct && text.size() > kPlainTexts) {
        col.preferPlain();
        col.reservePool(text.size(), text.bytes());
    }
    std::vector<std::uint32_t> idOf(text.size(), Column::kUnset);
    for (std::size_t r = 0; r < key.size(); ++r) {
        // idOf caches each key's pool id, so a text is interned once however many rows share its
        // key: keys 2, 0, 2 intern text[2] once for rows 0 and 2.
        std::uint32_t& id = idOf[key[r]];
        if (id == Column::kUnset) id = col.intern(text[key[r]]);
        col.setId(r, id);
    }
}

}  // namespace

Column columnFromKeys(const CodeVector& key, const CodeTexts& text, bool distinct) {
    Column col(key.size());
    fillFromKeys(col, key, text, distinct);
    return col;
}

// The new texts are copies, so the column's own storage takes them: its pages are already in memory.
void rewriteColumn(mDane& t, int c, const CodeVector& key, const CodeTexts& text, bool distinct) {
    Column& col = t.column(c);
    col.clearPool();
    fillFromKeys(col, key, text, distinct);
}

void installTable(EngineContext& ctx, std::vector<Column> columns, int rows, int classPlace) {
    auto table = std::make_unique<mDane>();
    table->format = ctx.data().format;
    table->setColumns(std::move(columns), rows);
    // An empty result has no class column.
    table->option.classCol = table->hasData() ? classPlace : -1;
    table->keepOtherProgramsLayout(ctx.data());
    ctx.table = std::move(table);
}

void expandFlags(EngineContext& ctx, const std::vector<unsigned char>& copied,
                 const std::vector<int>& width) {
    // Without flags there is nothing to widen.
    if (!ctx.flags()) return;
    Flags flags;
    for (std::size_t c = 0; c < copied.size(); ++c) {
        if (copied[c])
            flags.push_back(1);
        else
            flags.insert(flags.end(), std::size_t(width[c]), 0);
    }
    ctx.setFlags(flags);
}

std::uint32_t ProbabilityTexts::id(int numerator, int denominator) {
    const std::uint64_t key = std::uint64_t(std::uint32_t(numerator)) << 32 | std::uint32_t(denominator);
    // The numerator fills the high 32 bits and the denominator the low ones. A new key's id is the
    // number of texts before it is added, so ids match positions in texts_. 1/4 and 2/8 are
    // different keys, so they get two texts.
    auto [it, added] = ids_.try_emplace(key, std::uint32_t(texts_.size()));
    if (added) texts_.add(mString::formatFloat(float(numerator) / float(denominator)));
    return it->second;
}

std::vector<int> slotsOf(const ColumnCodes& cc, const SymbolRow& row) {
    std::vector<int> slots(cc.values.size());
    for (std::size_t k = 0; k < cc.values.size(); ++k) slots[k] = row.find(cc.values[k]);
    return slots;
}

std::vector<int> slotsOf(const ColumnCodes& cc, const SymbolRow* row, bool own) {
    if (!row) return std::vector<int>(cc.values.size(), SymbolRow::kAbsent);
    return own ? ownSlots(cc) : slotsOf(cc, *row);
}

std::vector<int> ownSlots(const ColumnCodes& cc) {
    std::vector<int> slots(cc.values.size());
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k] = int(k);
    return slots;
}

void forEachColumn(const EngineContext& ctx, int cols, const std::function<void(int)>& pass) {
    // A negative count is treated as zero columns.
    forEachPart(ctx.pool, std::size_t(std::max(cols, 0)), [&](std::size_t c) { pass(int(c)); });
}

void forEachColumnInTurn(const EngineContext& ctx, int cols,
                         const std::function<void(int, TurnOrder::Turn&)>& pass) {
    TurnOrder turns;
    forEachPart(ctx.pool, std::size_t(std::max(cols, 0)), [&](std::size_t c) {
        // The Turn of column c over the shared TurnOrder is what pass waits on and then passes on.
        TurnOrder::Turn turn(turns, c);
        pass(int(c), turn);
    });
}

std::vector<Column> blockColumns(EngineContext& ctx, const std::vector<unsigned char>& copied,
                                 const std::function<void(int, std::vector<Column>&)>& make) {
    const mDane& t = ctx.data();
    // There is one block per source column, so each pool task writes only its own vector.
    // Afterwards the blocks are joined in column order.
    std::vector<std::vector<Column>> blocks(copied.size());
    forEachColumn(ctx, int(copied.size()), [&](int c) {
        const std::size_t ci = std::size_t(c);
        if (copied[ci])
            blocks[ci].push_back(t.column(c));
        else
            make(c, blocks[ci]);
        addProgress(ctx.progress, columnStep(t));
    });
    std::size_t width = 0;
    for (const auto& block : blocks) width += block.size();
    std::vector<Column> out;
    out.reserve(width);
    for (auto& block : blocks)
        for (Column& col : block) out.push_back(std::move(col));
    return out;
}

void addProgress(Progress& progress, int amount) {
    progress.progressPos.fetch_add(amount, std::memory_order_relaxed);
}

int columnStep(const mDane& t) {
    // Uses integer division: 1000 rows over 3 columns give 333 per column, and no columns give 0.
    return t.cols() > 0 ? t.rows() / t.cols() : 0;
}

}  // namespace engine
