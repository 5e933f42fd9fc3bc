#pragma once
// Open-addressing sets of ids whose texts live elsewhere; textOf(id) reaches them. Each slot keeps, beside
// the id, a tag made from the text's hash. The tag picks the slot (at its share of the table, so any table
// size works), so the table grows without hashing any text again. The slots start zeroed (a free slot
// holds id + 1 = 0), so a new table needs no filling pass.
//
// Two slot kinds: TextIndex keeps the text's first sixteen bytes too, so a text of up to sixteen bytes is
// recognised from its slot alone and a longer one is compared with textOf only when tag and bytes agree
// (for lookups that mostly find their text); CompactTextIndex keeps tag and id alone, a third of the
// memory, and compares with textOf whenever the tags agree (for lookups that mostly add new texts).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/ZeroedAllocator.h"

namespace textindex {

inline std::uint64_t load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint64_t load32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Up to eight bytes as one word: the first min(n, 8) bytes, zero-padded for n < 8 and n >= 4; a shorter
// text mixes its first, middle and last bytes (used for hashing only).
inline std::uint64_t tailBytes(const char* p, std::size_t n) {
    if (n >= 8) return load64(p);
    if (n >= 4) return load32(p) | load32(p + n - 4) << (8 * (n - 4));
    if (n == 0) return 0;
    auto byte = [p](std::size_t k) { return std::uint64_t(static_cast<unsigned char>(p[k])) << (8 * k); };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

inline std::uint64_t mix(std::uint64_t h) {
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// Eight bytes at a time, then a full avalanche so that similar texts spread over the table.
inline std::uint64_t hash(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (std::uint64_t(s.size()) * 0xC2B2AE3D27D4EB4Full);
    std::size_t n = s.size();
    const char* p = s.data();
    for (; n > 8; p += 8, n -= 8) h = mix(h ^ load64(p));
    h = mix(h ^ tailBytes(p, n));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// Bytes first .. first + 7 of s as one word, for comparing texts of one length: every byte of that piece
// counts (a shorter piece is read in two overlapping loads, or byte by byte), so two texts of the same
// length give equal words exactly when those bytes are equal.
inline std::uint64_t wordAt(std::string_view s, std::size_t first) {
    if (s.size() <= first) return 0;
    const std::size_t n = s.size() - first;
    const char* p = s.data() + first;
    if (n >= 8) return load64(p);
    if (n >= 4) return load32(p) | load32(p + n - 4) << 32;
    auto byte = [p](std::size_t k) { return std::uint64_t(static_cast<unsigned char>(p[k])); };
    return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
}

// High bits of the hash with the text's length in the low byte.
inline std::uint32_t tagOf(std::string_view s, std::uint64_t h) {
    const std::uint32_t length = s.size() < 255 ? std::uint32_t(s.size()) : 255u;
    return (std::uint32_t(h >> 32) & ~0xFFu) | length;
}

// Tag, id and the text's first sixteen bytes.
struct WideSlot {
    std::uint64_t head;  // bytes 0..7 of the text (wordAt)
    std::uint64_t tail;  // bytes 8..15
    std::uint32_t tag;
    std::uint32_t id1;  // id + 1; 0 marks a free slot

    static WideSlot key(std::string_view s, std::uint64_t h) {
        return WideSlot{wordAt(s, 0), wordAt(s, 8), tagOf(s, h), 0};
    }
    template <typename TextOf>
    bool matches(const WideSlot& key, std::string_view s, const TextOf& textOf) const {
        return tag == key.tag && head == key.head && tail == key.tail &&
               (s.size() <= 16 || textOf(id1 - 1) == s);
    }
};

// Tag and id. The tag is 32 bits of the hash alone: its high bits pick the slot, so they agree between
// neighbours, and the low bits are what tells neighbours apart before a text is compared.
struct NarrowSlot {
    std::uint32_t tag;
    std::uint32_t id1;  // id + 1; 0 marks a free slot

    static NarrowSlot key(std::string_view, std::uint64_t h) { return NarrowSlot{std::uint32_t(h >> 32), 0}; }
    template <typename TextOf>
    bool matches(const NarrowSlot& key, std::string_view s, const TextOf& textOf) const {
        return tag == key.tag && textOf(id1 - 1) == s;
    }
};

}  // namespace textindex

template <typename Slot>
class BasicTextIndex {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    static std::uint64_t hash(std::string_view s) { return textindex::hash(s); }

    void clear() { slots_ = Slots(), used_ = 0; }

    // The id of an equal text, or kNone.
    template <typename TextOf>
    std::uint32_t find(std::string_view s, std::uint64_t h, const TextOf& textOf) const {
        if (slots_.empty()) return kNone;
        return slots_[probe(Slot::key(s, h), s, textOf)].id1 - 1;  // a free slot: 0 - 1 is kNone
    }

    // Records id (whose text is s, hashing to h); the caller has made sure no equal text is recorded.
    void insert(std::uint32_t id, std::string_view s, std::uint64_t h) {
        reserveOne();
        Slot key = Slot::key(s, h);
        key.id1 = id + 1;
        place(key);
        ++used_;
    }

    // The id of an equal text; when there is none, records the id that add() returns (in one probe).
    template <typename TextOf, typename Add>
    std::uint32_t findOrAdd(std::string_view s, std::uint64_t h, const TextOf& textOf, const Add& add) {
        reserveOne();
        Slot key = Slot::key(s, h);
        const std::size_t i = probe(key, s, textOf);
        if (slots_[i].id1 != 0) return slots_[i].id1 - 1;
        const std::uint32_t id = add();
        key.id1 = id + 1;
        slots_[i] = key;
        ++used_;
        return id;
    }

    // The ids of values[0 .. count) in order into ids, as findOrAdd gives them one by one, a run of them
    // hashed first and each one's slot prefetched a few texts ahead. add(k) returns the id of values[k]
    // when it is new, or kNone to stop there; the result is how many ids were given.
    template <typename TextOf, typename Add>
    std::size_t findOrAddAll(const std::string_view* values, std::size_t count, std::uint32_t* ids,
                             const TextOf& textOf, const Add& add) {
        std::size_t given = count;
        visitHashed(values, count, [&](std::size_t k, std::uint64_t h) {
            const std::string_view s = values[k];
            Slot key = Slot::key(s, h);
            std::size_t at = slots_.empty() ? 0 : probe(key, s, textOf);
            if (!slots_.empty() && slots_[at].id1 != 0) {
                ids[k] = slots_[at].id1 - 1;
                return true;
            }
            const std::uint32_t id = add(k);
            if (id == kNone) {
                given = k;
                return false;
            }
            if (4 * (used_ + 1) > 3 * slots_.size()) {
                grow();
                at = probe(key, s, textOf);
            }
            key.id1 = id + 1;
            slots_[at] = key;
            ++used_;
            ids[k] = id;
            return true;
        });
        return given;
    }

    // Hands each of values[0 .. count) to visit(k, hash of values[k]) in order, hashing a run of them first
    // and prefetching each one's slot a few texts ahead, so that the lookups overlap their memory accesses.
    // visit returns false to stop; the result is how many texts were visited.
    template <typename Visit>
    std::size_t visitHashed(const std::string_view* values, std::size_t count, const Visit& visit) const {
        constexpr std::size_t kChunk = 256, kAhead = 8;
        std::uint64_t hashes[kChunk];
        for (std::size_t done = 0; done < count; done += kChunk) {
            const std::size_t n = std::min(kChunk, count - done);
            for (std::size_t i = 0; i < n; ++i) hashes[i] = hash(values[done + i]);
            for (std::size_t i = 0; i < n; ++i) {
                if (i + kAhead < n) prefetch(hashes[i + kAhead]);
                if (!visit(done + i, hashes[i])) return done + i + 1;
            }
        }
        return count;
    }

    // Room for n texts without growing.
    void reserve(std::size_t n) {
        if (4 * n <= 3 * slots_.size()) return;
        std::size_t size = std::max<std::size_t>(16, (4 * n + 2) / 3);
        // Slots up to the end of the storage block that holds them come at no cost: a lighter load.
        const std::size_t block = size * sizeof(Slot);
        if (block >= bigmem::kMapped) size = bigmem::mappedSize(block) / sizeof(Slot);
        rehash(size);
    }

    std::size_t size() const { return used_; }
    std::size_t bytes() const { return slots_.capacity() * sizeof(Slot); }

  private:
    using Slots = std::vector<Slot, ZeroedAllocator<Slot>>;

    // A hint that a text hashing to h is about to be looked up.
    void prefetch(std::uint64_t h) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[start(std::uint32_t(h >> 32))]);
    }

    // The slot holding a text equal to s (whose key is key), or the free slot where it would go.
    template <typename TextOf>
    std::size_t probe(const Slot& key, std::string_view s, const TextOf& textOf) const {
        std::size_t i = start(key.tag);
        while (slots_[i].id1 != 0 && !slots_[i].matches(key, s, textOf)) i = next(i);
        return i;
    }

    // The tag, read as a fraction of 2^32, picks the slot at that fraction of the table.
    std::size_t start(std::uint32_t tag) const {
        return std::size_t((std::uint64_t(tag) * slots_.size()) >> 32);
    }
    std::size_t next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
    void place(const Slot& slot) {
        std::size_t i = start(slot.tag);
        while (slots_[i].id1 != 0) i = next(i);
        slots_[i] = slot;
    }
    // At most three slots in four are used: linear probing stays short.
    void reserveOne() {
        if (4 * (used_ + 1) > 3 * slots_.size()) grow();
    }
    void grow() { rehash(slots_.size() < 16 ? 16 : slots_.size() * 2); }
    void rehash(std::size_t size) {
        Slots old(size);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.id1 != 0) place(slot);
    }

    Slots slots_;
    std::size_t used_ = 0;
};

// Most lookups find their text (a column's dictionary while it is read or edited).
using TextIndex = BasicTextIndex<textindex::WideSlot>;
// Most lookups add a new text (a table gathering the distinct values of columns).
using CompactTextIndex = BasicTextIndex<textindex::NarrowSlot>;
