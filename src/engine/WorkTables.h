#pragma once
// The transformation engine's work tables: what a run gathers from a document (distinct values in order
// of first occurrence, their numbers, counts, random texts, class-conditional counts, probability vectors)
// and what a training document hands to its test document. Every lookup is hashed, so building and using
// the tables costs time linear in rows x columns.
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Column.h"

// One entry of a work table as the dump files show it: value, text payload, count, number or position.
struct performBuff {
    std::string symbol;
    std::string content;
    int count = 0;
    int position = 0;
};

// Texts numbered 0, 1, ... in order of adding, kept in one buffer. CodeTexts hold the texts of one step
// (heap storage that the next column reuses); StoredTexts those kept in the work tables.
template <template <typename> class Alloc>
class TextList {
  public:
    std::size_t size() const { return end_.size(); }
    std::size_t bytes() const { return chars_.size(); }
    std::string_view operator[](std::size_t k) const {
        const std::size_t from = k ? end_[k - 1] : 0;
        return std::string_view(chars_.data() + from, end_[k] - from);
    }
    void add(std::string_view text) {
        chars_.append(text);
        end_.push_back(chars_.size());
    }
    void addNumber(long long n) {
        char buffer[24];
        add(std::string_view(buffer,
                             std::size_t(std::to_chars(buffer, buffer + sizeof buffer, n).ptr - buffer)));
    }
    void reserve(std::size_t texts, std::size_t bytes = 0) { end_.reserve(texts), chars_.reserve(bytes); }

  private:
    std::basic_string<char, std::char_traits<char>, Alloc<char>> chars_;
    std::vector<std::size_t, Alloc<std::size_t>> end_;
};
using CodeTexts = TextList<std::allocator>;
using StoredTexts = TextList<ZeroedAllocator>;

// The distinct values met in one gathering, in order of first meeting (slot 0 upward), each with a count
// and a number. The texts share one buffer; the hashed index over them is built
// by the first lookup after values were added without one (a row is used by one thread at a time, unless
// prepareLookups was called since the last value was added).
class SymbolRow {
  public:
    static constexpr int kAbsent = -1;

    int size() const { return int(entries_.size()); }
    std::string_view symbol(int slot) const {
        const std::size_t s = std::size_t(slot), from = s ? entries_[s - 1].end : 0;
        return std::string_view(chars_.data() + from, entries_[s].end - from);
    }
    int& count(std::size_t slot) { return entries_[slot].count; }
    int count(std::size_t slot) const { return entries_[slot].count; }
    int& position(std::size_t slot) { return entries_[slot].position; }
    int position(std::size_t slot) const { return entries_[slot].position; }

    int find(std::string_view value) const;
    // Builds the index now: until values are added, find changes nothing and may be called from several
    // threads at once.
    void prepareLookups() const { indexAll(); }
    // The slot of each of values in turn (slots[k] for values[k]); a value the row lacks takes the next slot
    // with the number counter (which then advances) and count 0.
    void findOrAddAll(const std::vector<std::string_view>& values, int& counter, std::vector<int>& slots);
    // Appends a value the row does not hold yet (the caller knows), with the given number and count 0.
    int addNew(std::string_view value, int position);
    // Forgets every value while keeping the storage of the texts and entries.
    void clear() { chars_.clear(), entries_.clear(), index_.clear(), indexed_ = 0; }
    void reserve(std::size_t n, std::size_t bytes = 0) { entries_.reserve(n), chars_.reserve(bytes); }
    // Room for the given values, texts included.
    void reserve(const std::vector<std::string_view>& values) {
        std::size_t bytes = 0;
        for (std::string_view v : values) bytes += v.size();
        reserve(values.size(), bytes);
    }
    // Room in the index for n values, for a row about to gather at most that many.
    void reserveLookups(std::size_t n) { index_.reserve(n); }

  private:
    struct Entry {
        std::size_t end;  // one past the value's text in chars_
        int count;
        int position;  // the value's number
    };

    void indexAll() const;

    BigString chars_;
    BigVector<Entry> entries_;  // one block for a value's place, count and number
    mutable CompactTextIndex index_;
    mutable std::size_t indexed_ = 0;  // slots below this are in index_
};

// A map from (class, value slot) to a dense pair number, numbered in order of first meeting. Dense while
// classes x values stays small, hashed otherwise.
class PairIndex {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    void reset(std::uint32_t classes, std::uint32_t values, std::size_t rows);
    std::uint32_t find(std::uint32_t k, std::uint32_t v) const;
    // The pair's number; a new pair takes the next number.
    std::uint32_t findOrAdd(std::uint32_t k, std::uint32_t v);
    std::uint32_t size() const { return next_; }
    // Forgets every pair while keeping the storage.
    void clear() { reset(0, 0, 0); }

  private:
    std::uint64_t key(std::uint32_t k, std::uint32_t v) const { return std::uint64_t(k) * values_ + v; }
    void grow();

    std::uint64_t values_ = 0;
    std::uint32_t next_ = 0;
    bool dense_ = true;
    BigVector<std::uint32_t> denseSlots_;  // pair + 1; zero storage holds no pair, so it needs no filling
    std::vector<std::uint64_t> keys_;      // hashed form: open addressing, kEmptyKey marks a free slot
    std::vector<std::uint32_t> vals_;
};

// The class-conditional counts of the type-2 transformation and the statistics (the occurrence matrix):
// one row per class label in order of first occurrence; per column its distinct values and the counts of
// each (class, value) pair; per class the pairs in the order they were first met, row by row and within a
// row column by column.
struct PairEntry {
    std::uint32_t klass;
    std::uint32_t slot;
    int count;
};

// The counts of one column c of the occurrence matrix.
struct ColumnCounts {
    SymbolRow values;  // count = n(v, c)
    PairIndex index;
    BigVector<PairEntry> pairs;  // count = n(k, v, c)

    // Forgets every value and pair while keeping the storage, for the next column.
    void clear() { values.clear(), index.clear(), pairs.clear(); }
};

struct OccurrenceMatrix {
    using PairEntry = ::PairEntry;
    using ColumnCounts = ::ColumnCounts;
    struct Entry {  // a pair in its class row: column and pair number
        int column;
        std::uint32_t pair;
    };

    int classCol = -1;
    int capacity = 0;                   // C = T + 1 entries per class row
    SymbolRow classes;                  // count = n(k)
    std::vector<ColumnCounts> columns;  // the class column's entry stays empty
    // Per column, the row where each of its pairs was first met.
    std::vector<BigVector<std::uint32_t>> firstRow;
    std::size_t rows = 0;

    int classCount() const { return classes.size(); }
    // n(k, v, c) for the value slot of column c, 0 when the pair never occurred.
    int pairCount(int c, int k, int slot) const;
    // Per class row, its pairs in the order first met. Only the dump and the statistics walk them, so they
    // are put in order on the first call (a matrix is used by one thread at a time).
    const std::vector<BigVector<Entry>>& classRows() const;

  private:
    mutable std::vector<BigVector<Entry>> entries_;
    mutable bool ordered_ = false;
};

// The probability vectors of the vector procedure: per column its distinct values (in order of first
// occurrence) with, for a converted column, one probability text per class.
struct VectorTables {
    int classes = 0;   // b: the length of every vector
    int capacity = 0;  // C, as the occurrence matrix had it
    int classCol = -1;
    std::string missingMark;
    std::string separator;
    std::vector<SymbolRow> columns;
    std::vector<unsigned char> converted;
    // Per converted column: slot * classes + i -> the number of P's text for class i in probabilityTexts.
    std::vector<BigVector<std::uint32_t>> probability;
    StoredTexts probabilityTexts;

    std::string_view probabilityText(int c, std::size_t slot, std::size_t i) const {
        return probabilityTexts[probability[std::size_t(c)][slot * std::size_t(classes) + i]];
    }
};

// The layout of the binary conversion: per source column its block width (1 for a copied column).
struct BinaryLayout {
    std::vector<int> width;
    std::vector<unsigned char> copied;
    int totalWidth = 0;
    int classPlace = -1;
};

struct WorkTables {
    std::optional<SymbolRow> classNumbers;  // class label -> its number (position)
    std::vector<SymbolRow> columns;         // per-column symbol tables (type-1 modes 1, 3, 4)
    std::optional<SymbolRow> global;        // the global symbol table (mode 2)
    // Mode 4: the random value of slot s of column c is randomValues[randomFirst[c] + s] (the values of all
    // columns in one store); its text is made where it is written.
    BigVector<float> randomValues;
    std::vector<std::size_t> randomFirst;
    std::optional<BinaryLayout> binary;  // mode 3
    std::optional<OccurrenceMatrix> matrix;
    std::optional<VectorTables> vectors;
    // A test document's choice whether to number its class labels after the vector procedure, made on its
    // first block when it is transformed a block of rows at a time.
    std::optional<bool> numberVectorClasses;
};
