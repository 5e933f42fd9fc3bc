#pragma once
// One column of a table. Each cell is a 32-bit id into the column's pool of texts. While the column holds
// few distinct texts the pool is a dictionary (equal texts share one id); once its distinct texts pass a
// share of its rows it turns into a plain text buffer where each write appends.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An open-addressing set of ids whose texts live elsewhere; textOf(id) reaches them.
class TextIndex {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    static std::uint64_t hash(std::string_view s) {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        // Multiplication carries bits only upward, so the low bits that pick a slot never see the high
        // ones: finish with a full avalanche so that similar texts spread over the table.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        return h ^ (h >> 33);
    }

    void clear() { slots_.clear(), used_ = 0; }

    // The id of an equal text, or kNone.
    template <typename TextOf>
    std::uint32_t find(std::string_view s, std::uint64_t h, const TextOf& textOf) const {
        if (slots_.empty()) return kNone;
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            std::uint32_t id = slots_[i];
            if (id == kNone) return kNone;
            if (textOf(id) == s) return id;
        }
    }

    // Records id (whose text hashes to h); the caller has made sure no equal text is recorded.
    template <typename TextOf>
    void insert(std::uint32_t id, std::uint64_t h, const TextOf& textOf) {
        if ((used_ + 1) * 2 > slots_.size()) grow(textOf);
        place(id, h);
        ++used_;
    }

    std::size_t size() const { return used_; }

  private:
    std::size_t mask() const { return slots_.size() - 1; }
    void place(std::uint32_t id, std::uint64_t h) {
        std::size_t i = h & mask();
        while (slots_[i] != kNone) i = (i + 1) & mask();
        slots_[i] = id;
    }
    template <typename TextOf>
    void grow(const TextOf& textOf) {
        std::vector<std::uint32_t> old(slots_.size() < 16 ? 32 : slots_.size() * 2, kNone);
        old.swap(slots_);
        for (std::uint32_t id : old)
            if (id != kNone) place(id, hash(textOf(id)));
    }

    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;
};

class Column {
  public:
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

    explicit Column(std::size_t rows = 0) : ids_(rows, kUnset) {}
    Column(std::size_t rows, std::string_view fill);

    std::size_t size() const { return ids_.size(); }
    bool assigned(std::size_t r) const { return ids_[r] != kUnset; }
    // The cell's text; empty for a cell never assigned.
    std::string_view text(std::size_t r) const {
        return ids_[r] == kUnset ? std::string_view() : pool(ids_[r]);
    }
    // The cell's text, or the fixed empty-value text for a cell never assigned.
    const char* c_str(std::size_t r) const;
    void set(std::size_t r, std::string_view value) { ids_[r] = intern(value); }
    void unset(std::size_t r) { ids_[r] = kUnset; }

    void insertRows(std::size_t pos, std::size_t count);  // new cells are unassigned
    void eraseRows(std::size_t first, std::size_t count);
    void moveRow(std::size_t from, std::size_t to);
    void resize(std::size_t rows) { ids_.resize(rows, kUnset); }

    // Ids: equal ids mean equal texts; in a dictionary column equal texts also mean equal ids.
    bool isDictionary() const { return dictionary_; }
    std::uint32_t id(std::size_t r) const { return ids_[r]; }
    std::size_t poolSize() const { return starts_.size() - 1; }
    std::string_view pool(std::uint32_t id) const {
        return std::string_view(chars_.data() + starts_[id], starts_[id + 1] - starts_[id] - 1);
    }
    // The id of a text, added to the pool when new (or always, in a plain column).
    std::uint32_t intern(std::string_view value);
    void setId(std::size_t r, std::uint32_t id) { ids_[r] = id; }

    // A column about to receive mostly distinct texts (computed numbers) skips the dictionary; only while
    // the pool is empty.
    void preferPlain() {
        if (poolSize() == 0) becomePlain();
    }

    // Memory held by the column, for the benchmarks and the tests of the storage rules.
    std::size_t bytes() const;

  private:
    std::uint32_t append(std::string_view value);
    void becomePlain();
    void compact();

    std::vector<std::uint32_t> ids_;
    std::string chars_;                     // texts, each followed by a zero byte
    std::vector<std::uint64_t> starts_{0};  // start of each pool entry, plus one past the last
    TextIndex index_;                       // dictionary of the pool while dictionary_
    bool dictionary_ = true;
};
