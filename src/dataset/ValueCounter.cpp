/*
 * Gathers, block by block, the row counts of each counted column's values per class. classSlot and
 * valueSlot give dense indices in order of first occurrence, through a hash map kept beside a
 * vector, so an index stays the same across blocks and merges. add(block) maps each block's own
 * codes onto those slots, and add(later) maps another counter's class indices into this one's.
 * table flattens one column value by value, and setClasses with addValue rebuild the same state
 * from a summary instead of from blocks.
 */
#include "dataset/ValueCounter.h"

#include <algorithm>

#include "engine/EngineSteps.h"

ValueCounter::ValueCounter(std::vector<int> columns, int classCol)
    : columns_(std::move(columns)), classCol_(classCol), tables_(columns_.size()) {}

std::size_t ValueCounter::classSlot(std::string_view label) {
    // try_emplace offers the next free index, and it is kept only when the label is new; then
    // classRows_ grows with it.
    auto [it, added] = classIndex_.try_emplace(std::string(label), classes_.size());
    if (added) classes_.emplace_back(label), classRows_.push_back(0);
    return it->second;
}

std::size_t ValueCounter::valueSlot(Table& t, std::string_view value) {
    auto [it, added] = t.slot.try_emplace(std::string(value), t.values.size());
    if (added) t.values.emplace_back(value), t.counts.emplace_back();
    return it->second;
}

void ValueCounter::add(const mDane& block) {
    if (!block.hasData()) return;
    const bool hasClass = classCol_ >= 0 && classCol_ < block.cols();
    ColumnCodes classCodes;
    // With no class column, classOf holds a single 0, so every count goes to class index 0.
    std::vector<std::size_t> classOf(1, 0);
    if (hasClass) {
        classCodes = engine::symbolCodes(block, classCol_);
        classOf.resize(classCodes.values.size());
        for (std::size_t k = 0; k < classOf.size(); ++k) classOf[k] = classSlot(classCodes.values[k]);
        // Each row of the block adds one to the row count of its class.
        for (std::uint32_t code : classCodes.code) ++classRows_[classOf[code]];
    }
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        // A counted column past the end of the block is skipped, yet rows_ still grows by the
        // block's rows.
        if (columns_[k] >= block.cols()) continue;
        Table& t = tables_[k];
        const ColumnCodes cc = engine::symbolCodes(block, columns_[k]);
        std::vector<std::size_t> slotOf(cc.values.size());
        for (std::size_t v = 0; v < slotOf.size(); ++v) slotOf[v] = valueSlot(t, cc.values[v]);
        for (std::size_t r = 0; r < cc.code.size(); ++r) {
            std::vector<long long>& counts = t.counts[slotOf[cc.code[r]]];
            const std::size_t i = hasClass ? classOf[classCodes.code[r]] : 0;
            // A value's counts grow only as far as the highest class index met for it; count()
            // reads the part not grown as 0.
            if (counts.size() <= i) counts.resize(i + 1, 0);
            ++counts[i];
        }
    }
    rows_ += block.rows();
}

void ValueCounter::add(const ValueCounter& later) {
    // When later met no classes, classOf is empty and its class indices are used unchanged (0
    // only).
    std::vector<std::size_t> classOf(later.classes_.size());
    for (std::size_t i = 0; i < classOf.size(); ++i) {
        classOf[i] = classSlot(later.classes_[i]);
        classRows_[classOf[i]] += later.classRows_[i];
    }
    // Columns are matched by their position k in both counters.
    for (std::size_t k = 0; k < tables_.size() && k < later.tables_.size(); ++k) {
        const Table& from = later.tables_[k];
        for (std::size_t s = 0; s < from.values.size(); ++s) {
            std::vector<long long>& counts = tables_[k].counts[valueSlot(tables_[k], from.values[s])];
            for (std::size_t i = 0; i < from.counts[s].size(); ++i) {
                const std::size_t to = classOf.empty() ? i : classOf[i];
                if (counts.size() <= to) counts.resize(to + 1, 0);
                counts[to] += from.counts[s][i];
            }
        }
    }
    rows_ += later.rows_;
}

// A class index beyond what the value met returns 0.
long long ValueCounter::count(std::size_t k, std::size_t s, std::size_t i) const {
    const std::vector<long long>& counts = tables_[k].counts[s];
    return i < counts.size() ? counts[i] : 0;
}

EncodedColumn ValueCounter::table(std::size_t k) const {
    EncodedColumn t;
    t.column = columns_[k];
    t.values = tables_[k].values;
    const std::size_t classes = classes_.size();
    t.counts.reserve(t.values.size() * classes);
    // Fills value by value: entry s * classes + i. With 2 classes, value 1 of class 0 lands at
    // entry 2.
    for (std::size_t s = 0; s < t.values.size(); ++s)
        for (std::size_t i = 0; i < classes; ++i) t.counts.push_back(int(count(k, s, i)));
    return t;
}

void ValueCounter::setClasses(std::vector<std::string> labels, std::vector<long long> rows) {
    // The labels go through classSlot in the order given, and then rows replaces the zeros that
    // classSlot pushed.
    classes_.clear(), classIndex_.clear(), classRows_.clear();
    for (const std::string& label : labels) classSlot(label);
    classRows_ = std::move(rows);
}

void ValueCounter::addValue(std::size_t k, const std::string& value, const std::vector<long long>& counts) {
    std::vector<long long>& to = tables_[k].counts[valueSlot(tables_[k], value)];
    // Grows to the longer of the two lengths and adds the counts position by position, so repeated
    // calls for one value add up.
    to.resize(std::max(to.size(), counts.size()), 0);
    for (std::size_t i = 0; i < counts.size(); ++i) to[i] += counts[i];
}
