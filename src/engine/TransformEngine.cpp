// The transformation engine's entry points and the procedures its modes share.
#include <new>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "dataset/EngineSteps.h"

namespace engine {

namespace {
constexpr std::size_t kPlainTexts = 4096;
}  // namespace

ColumnCodes symbolCodes(const mDane& t, int c) {
    ColumnCodes cc = t.codes(c);
    int firstEmpty = -1, empties = 0;
    for (std::size_t k = 0; k < cc.values.size(); ++k)
        if (cc.values[k].empty()) firstEmpty = firstEmpty < 0 ? int(k) : firstEmpty, ++empties;
    if (empties < 2) return cc;
    // Merge the second empty text into the first; later codes move down by one.
    std::vector<std::uint32_t> remap(cc.values.size());
    std::vector<std::string_view> values;
    for (std::size_t k = 0; k < cc.values.size(); ++k) {
        if (cc.values[k].empty() && int(k) != firstEmpty) {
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

bool flagged(const mApp& doc, int c) {
    const Flags* f = doc.getContinuous();
    return f && c >= 0 && c < int(f->size()) && (*f)[std::size_t(c)] == 1;
}

bool converted(const mApp& doc, int c) {
    return c != doc.getTable()->option.classCol && !flagged(doc, c);
}

bool copiedThrough(const mApp& doc, int c) {
    return !converted(doc, c);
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

void installTable(mApp& doc, std::vector<Column> columns, int rows, int classPlace) {
    auto table = std::make_unique<mDane>();
    table->format = doc.getTable()->format;
    table->setColumns(std::move(columns), rows);
    table->option.classCol = table->hasData() ? classPlace : -1;
    doc.setTable(std::move(table));
}

void expandFlags(mApp& doc, const std::vector<unsigned char>& copied, const std::vector<int>& width) {
    if (!doc.getContinuous()) return;
    Flags flags;
    for (std::size_t c = 0; c < copied.size(); ++c) {
        if (copied[c])
            flags.push_back(1);
        else
            flags.insert(flags.end(), std::size_t(width[c]), 0);
    }
    doc.setContinuous(flags);
}

std::uint32_t ProbabilityTexts::id(int numerator, int denominator) {
    const std::uint64_t key = std::uint64_t(std::uint32_t(numerator)) << 32 | std::uint32_t(denominator);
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

void addProgress(mApp& doc, int amount) {
    doc.progressPos.fetch_add(amount, std::memory_order_relaxed);
}

int columnStep(const mDane& t) {
    return t.cols() > 0 ? t.rows() / t.cols() : 0;
}

}  // namespace engine

namespace {

// Fresh tables for a run that builds its own; a test document keeps the tables handed to it.
void prepareTables(mApp& doc) {
    if (doc.buildTables || !doc.tables) doc.tables = std::make_shared<WorkTables>();
}

void finishTables(mApp& doc) {
    if (!doc.keepTables) doc.freeTables();
}

// Runs one transformation between preparing and finishing the tables. The tables of a failed run may be
// incomplete: they are dropped, never handed over.
template <typename Work>
void withTables(mApp& doc, Work work) {
    try {
        prepareTables(doc);
        work();
    } catch (const std::bad_alloc&) {
        doc.freeTables();
        throw TextMessage(txt::kTablesAlloc);
    } catch (...) {
        doc.freeTables();
        throw;
    }
    finishTables(doc);
}

}  // namespace

void mApp::transformType1(int mode, int start) {
    if (!table_ || !table_->hasData()) return;
    withTables(*this, [&] {
        numberClassColumn();
        switch (mode) {
            case 0:
                engine::firstLetterNumbering(*this, start);
                break;
            case 1:
                engine::columnNumbering(*this);
                break;
            case 2:
                engine::globalNumbering(*this);
                break;
            case 3:
                engine::binaryConversion(*this);
                break;
            default:
                engine::randomReplacement(*this);
                break;
        }
    });
}

void mApp::transformType2(int procedure, bool firstWay) {
    if (!table_ || !table_->hasData()) return;
    const int classCol = table_->option.classCol;
    if (classCol < 0 || classCol >= table_->cols()) throw TextMessage(txt::kColOutOfRange);
    withTables(*this, [&] {
        switch (procedure) {
            case 0:
                engine::vectorProbabilities(*this, firstWay);
                break;
            case 1:
                engine::matrixProbabilities(*this, firstWay);
                break;
            default:
                engine::directProbabilities(*this, firstWay);
                break;
        }
    });
}

void mApp::numberClassColumn(int column) {
    if (!table_ || !table_->hasData()) return;
    const int c = column < 0 ? table_->option.classCol : column;
    if (c < 0 || c >= table_->cols()) return;
    const ColumnCodes cc = engine::symbolCodes(*table_, c);
    const std::string_view mark = table_->option.missingMark.view();
    const SymbolRow* handed =
        !buildTables && tables && tables->classNumbers ? &*tables->classNumbers : nullptr;
    SymbolRow own;
    int next = handed ? handed->size() + 1 : 1;
    CodeTexts text;
    text.reserve(cc.values.size());
    for (std::size_t k = 0; k < cc.values.size(); ++k) {
        const std::string_view v = cc.values[k];
        int number;
        const int slot = handed ? handed->find(v) : SymbolRow::kAbsent;
        if (slot != SymbolRow::kAbsent) {
            number = handed->position(std::size_t(slot));
        } else {
            number = next++;
            if (!handed) own.addNew(v, number);  // codes are distinct texts
        }
        if (v == mark)
            text.add(v);
        else
            text.addNumber(number);
    }
    if (!handed && tables) tables->classNumbers = std::move(own);
    engine::rewriteColumn(*table_, c, cc.code, text);
}

std::pair<int, int> mApp::summarizeSymbols(int multiplier) const {
    if (!table_ || !table_->hasData()) return {0, 1};
    long long total = 0;
    for (int c = 0; c < table_->cols(); ++c) total += countDistinct(c);
    const int classCol = table_->option.classCol;
    const int classes = classCol >= 0 && classCol < table_->cols() ? countDistinct(classCol) : 0;
    return {classes, int(multiplier * total + 1)};
}

std::vector<int> mApp::collectSymbols(SymbolRow& row, int c, int& counter) const {
    return collectSymbols(row, engine::symbolCodes(*table_, c), counter);
}

std::vector<int> mApp::collectSymbols(SymbolRow& row, const ColumnCodes& cc, int& counter) const {
    const std::vector<int> counts = engine::codeCounts(cc);
    std::vector<int> slots(cc.values.size());
    if (row.size() == 0) {
        // The codes are distinct texts: an empty row takes them in order without looking them up.
        row.reserve(cc.values);
        for (std::size_t k = 0; k < cc.values.size(); ++k) slots[k] = row.addNew(cc.values[k], counter++);
    } else {
        row.findOrAddAll(cc.values, counter, slots);
    }
    for (std::size_t k = 0; k < cc.values.size(); ++k) row.count(std::size_t(slots[k])) += counts[k];
    return slots;
}

void mApp::allocateTables(int rowCount) {
    if (rowCount <= 0) throw TextMessage(txt::kTablesZero);
    if (!tables) tables = std::make_shared<WorkTables>();
    tables->columns.assign(std::size_t(rowCount), SymbolRow());
}

void mApp::buildColumnTables() {
    allocateTables(table_->cols());
    for (int c = 0; c < table_->cols(); ++c) {
        int counter = 0;
        SymbolRow& row = tables->columns[std::size_t(c)];
        collectSymbols(row, c, counter);
    }
}
