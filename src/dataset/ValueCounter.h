#pragma once
// ValueCounter: the class-conditional counts of some columns of a document, gathered a block of rows at a
// time: the class labels in order of first occurrence with their rows, and per column its distinct values
// in order of first occurrence with, per class, the rows that hold each. What the matrix and vector
// procedures fit, what a fit summary of one part keeps, and what the direct procedure counts over a whole
// file before it writes a block.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/mDane.h"
#include "dataset/Encoding.h"

class ValueCounter {
  public:
    // Counts the given columns (0-based, increasing) against the class column classCol (none: -1).
    ValueCounter(std::vector<int> columns, int classCol);

    // The next block of rows (its class column as it stands).
    void add(const mDane& block);
    // Another counter's counts, as if its rows followed these (the same columns).
    void add(const ValueCounter& later);

    const std::vector<std::string>& classes() const { return classes_; }
    const std::vector<long long>& classRows() const { return classRows_; }
    const std::vector<int>& columns() const { return columns_; }
    // The values of the k-th counted column, and the rows of (value s, class i).
    const std::vector<std::string>& values(std::size_t k) const { return tables_[k].values; }
    long long count(std::size_t k, std::size_t s, std::size_t i) const;
    // The counted column k as a table of the encoding: its values and classes counts a value.
    EncodedColumn table(std::size_t k) const;
    long long rows() const { return rows_; }

    // Sets the counts as read from a summary file: the classes with their rows, then each column's values
    // with their counts (classes a value).
    void setClasses(std::vector<std::string> labels, std::vector<long long> rows);
    void addValue(std::size_t k, const std::string& value, const std::vector<long long>& counts);

  private:
    struct Table {
        std::vector<std::string> values;
        std::unordered_map<std::string, std::size_t> slot;
        std::vector<std::vector<long long>> counts;  // per value, per class (as far as met)
    };
    std::size_t classSlot(std::string_view label);
    std::size_t valueSlot(Table& t, std::string_view value);

    std::vector<int> columns_;
    int classCol_;
    std::vector<std::string> classes_;
    std::unordered_map<std::string, std::size_t> classIndex_;
    std::vector<long long> classRows_;
    std::vector<Table> tables_;
    long long rows_ = 0;
};
