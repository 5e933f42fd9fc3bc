#pragma once
// One column of a table. Each cell is an id into the column's pool of texts, stored in 1, 2 or 4 bytes.
// While the column holds few distinct texts the pool is a dictionary (equal texts share one id); once its
// distinct texts pass a share of its rows it turns into a plain text buffer where each write appends.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/CellIds.h"

// An open-addressing set of ids whose texts live elsewhere; textOf(id) reaches them. Each slot keeps,
// beside the id, a tag (high bits of the text's hash with the text's length in its low byte) and the
// text's first eight bytes: a text of up to eight bytes is recognised from its slot alone, a longer one
// is compared with textOf only when tag and head agree. The top bits of the tag pick the slot, so the
// table grows without hashing any text again.
class TextIndex {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // Eight bytes at a time, then a full avalanche so that similar texts spread over the table.
    static std::uint64_t hash(std::string_view s) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (std::uint64_t(s.size()) * 0xC2B2AE3D27D4EB4Full);
        std::size_t n = s.size();
        const char* p = s.data();
        for (; n > 8; p += 8, n -= 8) h = mix(h ^ load64(p));
        h = mix(h ^ head(p, n));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

    void clear() { slots_.clear(), used_ = 0, shift_ = 32; }

    // The id of an equal text, or kNone.
    template <typename TextOf>
    std::uint32_t find(std::string_view s, std::uint64_t h, const TextOf& textOf) const {
        if (slots_.empty()) return kNone;
        const Slot key = keyOf(s, h);
        for (std::size_t i = start(key.tag);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.id == kNone) return kNone;
            if (matches(slot, key, s, textOf)) return slot.id;
        }
    }

    // Records id (whose text is s, hashing to h); the caller has made sure no equal text is recorded.
    void insert(std::uint32_t id, std::string_view s, std::uint64_t h) {
        reserveOne();
        Slot key = keyOf(s, h);
        key.id = id;
        place(key);
        ++used_;
    }

    // The id of an equal text; when there is none, records the id that add() returns (in one probe).
    template <typename TextOf, typename Add>
    std::uint32_t findOrAdd(std::string_view s, std::uint64_t h, const TextOf& textOf, const Add& add) {
        reserveOne();
        Slot key = keyOf(s, h);
        std::size_t i = start(key.tag);
        for (;; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.id == kNone) break;
            if (matches(slot, key, s, textOf)) return slot.id;
        }
        key.id = add();
        slots_[i] = key;
        ++used_;
        return key.id;
    }

    // A hint that a text hashing to h is about to be looked up.
    void prefetch(std::uint64_t h) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[start(std::uint32_t(h >> 32))]);
    }

    std::size_t size() const { return used_; }
    std::size_t bytes() const { return slots_.capacity() * sizeof(Slot); }

  private:
    struct Slot {
        std::uint64_t head = 0;
        std::uint32_t tag = 0;
        std::uint32_t id = kNone;
    };

    static std::uint64_t load64(const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    static std::uint64_t load32(const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    // The first min(n, 8) bytes, zero-padded.
    static std::uint64_t head(const char* p, std::size_t n) {
        if (n >= 8) return load64(p);
        if (n >= 4) return load32(p) | load32(p + n - 4) << (8 * (n - 4));
        if (n == 0) return 0;
        auto byte = [p](std::size_t k) { return std::uint64_t(static_cast<unsigned char>(p[k])) << (8 * k); };
        return byte(0) | byte(n / 2) | byte(n - 1);
    }
    static std::uint64_t mix(std::uint64_t h) {
        h *= 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }
    static Slot keyOf(std::string_view s, std::uint64_t h) {
        const std::uint32_t length = s.size() < 255 ? std::uint32_t(s.size()) : 255u;
        return Slot{head(s.data(), s.size()), (std::uint32_t(h >> 32) & ~0xFFu) | length, kNone};
    }
    template <typename TextOf>
    static bool matches(const Slot& slot, const Slot& key, std::string_view s, const TextOf& textOf) {
        return slot.tag == key.tag && slot.head == key.head && (s.size() <= 8 || textOf(slot.id) == s);
    }

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t start(std::uint32_t tag) const { return std::size_t(std::uint64_t(tag) >> shift_); }
    void place(const Slot& slot) {
        std::size_t i = start(slot.tag);
        while (slots_[i].id != kNone) i = (i + 1) & mask();
        slots_[i] = slot;
    }
    void reserveOne() {
        if ((used_ + 1) * 2 > slots_.size()) grow();
    }
    void grow() {
        std::vector<Slot> old(slots_.size() < 16 ? 16 : slots_.size() * 2);
        old.swap(slots_);
        shift_ = 32 - std::countr_zero(slots_.size());
        for (const Slot& slot : old)
            if (slot.id != kNone) place(slot);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    int shift_ = 32;
};

class Column {
  public:
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

    explicit Column(std::size_t rows = 0) : ids_(rows) {}
    Column(std::size_t rows, std::string_view fill);

    std::size_t size() const { return ids_.size(); }
    bool assigned(std::size_t r) const { return ids_[r] != kUnset; }
    // The cell's text; empty for a cell never assigned.
    std::string_view text(std::size_t r) const {
        return ids_[r] == kUnset ? std::string_view() : pool(ids_[r]);
    }
    // The cell's text, or the fixed empty-value text for a cell never assigned.
    const char* c_str(std::size_t r) const;
    void set(std::size_t r, std::string_view value) { ids_.set(r, intern(value)); }
    void unset(std::size_t r) { ids_.set(r, kUnset); }

    void insertRows(std::size_t pos, std::size_t count);  // new cells are unassigned
    void eraseRows(std::size_t first, std::size_t count);
    void moveRow(std::size_t from, std::size_t to);
    void resize(std::size_t rows) { ids_.resize(rows); }

    // Ids: equal ids mean equal texts; in a dictionary column equal texts also mean equal ids.
    bool isDictionary() const { return dictionary_; }
    std::uint32_t id(std::size_t r) const { return ids_[r]; }
    std::size_t poolSize() const { return starts_.size() - 1; }
    std::string_view pool(std::uint32_t id) const {
        return std::string_view(chars_.data() + starts_[id], starts_[id + 1] - starts_[id] - 1);
    }
    // The id of a text, added to the pool when new (or always, in a plain column).
    std::uint32_t intern(std::string_view value);
    // Sets rows first .. first + count - 1 to the texts given, as set() would one by one; the lookups of
    // a dictionary column overlap their memory accesses.
    void setRun(std::size_t first, const std::string_view* values, std::size_t count);
    void setId(std::size_t r, std::uint32_t id) { ids_.set(r, id); }

    // A column about to receive mostly distinct texts (computed numbers) skips the dictionary; only while
    // the pool is empty.
    void preferPlain() {
        if (poolSize() == 0) becomePlain();
    }

    // Memory held by the column, for the benchmarks and the tests of the storage rules.
    std::size_t bytes() const;

  private:
    std::uint32_t append(std::string_view value);
    std::uint32_t internHashed(std::string_view value, std::uint64_t h);
    void becomePlain();
    void compact();

    CellIds ids_;                           // 1, 2 or 4 bytes a cell, as the largest id needs
    std::string chars_;                     // texts, each followed by a zero byte
    std::vector<std::uint64_t> starts_{0};  // start of each pool entry, plus one past the last
    TextIndex index_;                       // dictionary of the pool while dictionary_
    bool dictionary_ = true;
};
