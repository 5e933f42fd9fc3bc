#pragma once
// The ids of a column's cells, stored in 1, 2 or 4 bytes each: the narrowest width that holds every id
// written so far. The store widens itself when a larger id arrives. In every width the all-ones value
// marks a cell never assigned. A store made filled with id 0, 1 or 2 (a column filled with one text and
// then set to a few others, such as an indicator column) starts at two bits a cell, four cells a byte;
// it takes a byte a cell before cells are inserted, erased or moved.
//
// A store made without ids starts as a counted run that needs no storage: cell r holds id r for the first
// cells written in order from the top (a column whose every text is new, such as the numbers of a
// computed column), and every later cell is unassigned. So a column of unassigned cells costs nothing,
// and a column of distinct texts costs its texts alone. The first write that breaks the run stores the
// cells in the width the ids need.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "core/ZeroedAllocator.h"

class CellIds {
  private:
    template <int Width>
    using At = std::integral_constant<int, Width>;
    // f(At<width>()): code written once for each width.
    template <typename F>
    decltype(auto) withWidth(const F& f) const {
        switch (width_) {
            case kCounted:
                return f(At<kCounted>());
            case 0:
                return f(At<0>());
            case 1:
                return f(At<1>());
            case 2:
                return f(At<2>());
            default:
                return f(At<4>());
        }
    }
    // Cell r read at a known width (0: two bits).
    template <int Width>
    std::uint32_t cell(std::size_t r, At<Width>) const {
        const unsigned char* p = bytes_.data();
        if constexpr (Width == kCounted) {
            return r < counted_ ? std::uint32_t(r) : kUnset;
        } else if constexpr (Width == 0) {
            const std::uint32_t v = (p[r >> 2] >> shiftOf(r)) & 3u;
            return v == 3u ? kUnset : v;
        } else if constexpr (Width == 1) {
            return p[r] == 0xFF ? kUnset : p[r];
        } else if constexpr (Width == 2) {
            std::uint16_t v;
            std::memcpy(&v, p + 2 * r, 2);
            return v == 0xFFFF ? kUnset : v;
        } else {
            std::uint32_t v;
            std::memcpy(&v, p + 4 * r, 4);
            return v;
        }
    }

  public:
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

    CellIds() = default;
    // count unassigned cells, without storage.
    explicit CellIds(std::size_t count) : size_(count) {}
    // count cells holding id, written once.
    CellIds(std::size_t count, std::uint32_t id) {
        if (id < kPackedLimit) {
            width_ = 0;
            bytes_.resize((count + 3) / 4);  // zeros from calloc: id 0
            size_ = count;
            if (id != 0) fill(id);
        } else if (id < 0xFFu) {
            width_ = 1;
            bytes_.assign(count, static_cast<unsigned char>(id));
            size_ = count;
        } else {
            width_ = 1;
            resize(count);
            fill(id);
        }
    }

    std::size_t size() const { return size_; }
    int width() const { return width_; }
    std::size_t bytes() const { return bytes_.capacity(); }

    std::uint32_t operator[](std::size_t r) const {
        return withWidth([&](auto width) { return cell(r, width); });
    }
    // The ids of cells first .. first + n - 1 into out, the width looked at once.
    void get(std::size_t first, std::size_t n, std::uint32_t* out) const {
        withWidth([&](auto width) {
            for (std::size_t k = 0; k < n; ++k) out[k] = cell(first + k, width);
        });
    }

    void set(std::size_t r, std::uint32_t id) {
        if (width_ == kCounted) {
            if (r < counted_ ? id == std::uint32_t(r) : id == kUnset) return;  // unchanged
            if (r == counted_ && id == std::uint32_t(r)) {
                ++counted_;
                return;
            }
            store(id == kUnset ? 0 : id);
        } else if (id != kUnset && id >= limit(width_)) {
            widen(id);
        }
        unsigned char* p = bytes_.data();
        switch (width_) {
            case 0: {
                const unsigned v = id == kUnset ? 3u : id;
                unsigned char& b = p[r >> 2];
                b = static_cast<unsigned char>((b & ~(3u << shiftOf(r))) | (v << shiftOf(r)));
                break;
            }
            case 1:
                p[r] = static_cast<unsigned char>(id);
                break;
            case 2: {
                const auto v = static_cast<std::uint16_t>(id);
                std::memcpy(p + 2 * r, &v, 2);
                break;
            }
            default:
                std::memcpy(p + 4 * r, &id, 4);
        }
    }

    // Cells first .. first + n - 1 take ids[0 .. n), as set() would one by one, the width looked at once.
    void set(std::size_t first, std::size_t n, const std::uint32_t* ids) {
        std::uint32_t largest = 0;
        bool unset = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (ids[k] == kUnset)
                unset = true;
            else
                largest = std::max(largest, ids[k]);
        }
        if (width_ == kCounted || width_ == 0 || unset || (n > 0 && largest >= limit(width_))) {
            for (std::size_t k = 0; k < n; ++k) set(first + k, ids[k]);
            return;
        }
        unsigned char* p = bytes_.data();
        if (width_ == 1) {
            for (std::size_t k = 0; k < n; ++k) p[first + k] = static_cast<unsigned char>(ids[k]);
        } else if (width_ == 2) {
            for (std::size_t k = 0; k < n; ++k) {
                const auto v = static_cast<std::uint16_t>(ids[k]);
                std::memcpy(p + 2 * (first + k), &v, 2);
            }
        } else {
            std::memcpy(p + 4 * first, ids, 4 * n);
        }
    }

    // Wide enough for ids up to largest; a counted run takes that width once it is stored.
    void widenFor(std::uint32_t largest) {
        if (largest == kUnset) return;
        if (width_ == kCounted)
            planned_ = std::max(planned_, widthFor(largest));
        else if (largest >= limit(width_))
            widen(largest);
    }

    // Back to a counted run, without storage, when the cells hold 0, 1, 2, ... from the top and nothing
    // below (a column whose pool was just rebuilt in row order); true when they do.
    bool becomeCounted() {
        if (width_ == kCounted) return true;
        std::size_t n = 0;
        while (n < size_ && (*this)[n] == std::uint32_t(n)) ++n;
        for (std::size_t r = n; r < size_; ++r)
            if ((*this)[r] != kUnset) return false;
        decltype(bytes_)().swap(bytes_);
        width_ = kCounted;
        counted_ = n;
        return true;
    }

    // Every cell holds id.
    void fill(std::uint32_t id) {
        if (width_ == kCounted) {
            if (id == kUnset) {
                counted_ = 0;
                return;
            }
            store(id);
        }
        if (id != kUnset && id >= limit(width_)) widen(id);
        if (width_ == 0)
            std::fill(bytes_.begin(), bytes_.end(),
                      static_cast<unsigned char>((id == kUnset ? 3u : id) * 0x55u));
        else if (width_ == 1 || id == kUnset)
            std::fill(bytes_.begin(), bytes_.end(), static_cast<unsigned char>(id));
        else
            for (std::size_t r = 0; r < size_; ++r) set(r, id);
    }

    // New cells are unassigned.
    void insert(std::size_t pos, std::size_t count) {
        if (width_ == kCounted && pos >= counted_) {
            size_ += count;
            return;
        }
        unpack();
        pos = std::min(pos, size_);
        bytes_.insert(bytes_.begin() + offset(pos), count * std::size_t(width_), 0xFF);
        size_ += count;
    }
    void erase(std::size_t first, std::size_t count) {
        if (width_ == kCounted && first >= counted_) {
            size_ -= count;
            return;
        }
        unpack();
        bytes_.erase(bytes_.begin() + offset(first), bytes_.begin() + offset(first + count));
        size_ -= count;
    }
    void resize(std::size_t count) {
        if (width_ == kCounted) {
            counted_ = std::min(counted_, count);
        } else {
            unpack();
            bytes_.resize(count * std::size_t(width_), 0xFF);
        }
        size_ = count;
    }
    // Gives back storage beyond the cells (after a store was cut down).
    void shrinkToFit() { bytes_.shrink_to_fit(); }
    // As std::rotate over the cells [first, last): the cell at middle becomes the first.
    void rotate(std::size_t first, std::size_t middle, std::size_t last) {
        if (width_ == kCounted && first >= counted_) return;  // unassigned cells only
        unpack();
        std::rotate(bytes_.begin() + offset(first), bytes_.begin() + offset(middle),
                    bytes_.begin() + offset(last));
    }

  private:
    static constexpr int kCounted = -1;               // no storage: cell r holds r below counted_
    static constexpr std::uint32_t kPackedLimit = 3;  // ids below it fit in two bits
    static std::uint32_t limit(int width) {
        return width == 0 ? kPackedLimit : width == 1 ? 0xFFu : width == 2 ? 0xFFFFu : kUnset;
    }
    static int widthFor(std::uint32_t id) { return id < 0xFFu ? 1 : id < 0xFFFFu ? 2 : 4; }
    static unsigned shiftOf(std::size_t r) { return unsigned(r & 3) * 2; }
    std::ptrdiff_t offset(std::size_t r) const { return std::ptrdiff_t(r * std::size_t(width_)); }

    void widen(std::uint32_t id) { rewrite(widthFor(id)); }
    // A counted run stored, wide enough for its own ids and for id.
    void store(std::uint32_t id) {
        const std::uint32_t largest = std::max<std::uint32_t>(id, counted_ ? std::uint32_t(counted_ - 1) : 0);
        rewrite(std::max(planned_, widthFor(largest)));
    }
    void unpack() {
        if (width_ == kCounted)
            store(0);
        else if (width_ == 0)
            rewrite(1);
    }
    // The same cells in a wider store.
    void rewrite(int width) {
        CellIds wider;
        wider.width_ = width;
        wider.size_ = size_;
        wider.bytes_.assign(size_ * std::size_t(wider.width_), 0xFF);
        const std::size_t filled = width_ == kCounted ? counted_ : size_;  // a counted run: unset below it
        for (std::size_t r = 0; r < filled; ++r) {
            const std::uint32_t v = (*this)[r];
            if (v != kUnset) wider.set(r, v);
        }
        *this = std::move(wider);
    }

    std::vector<unsigned char, ZeroedAllocator<unsigned char>> bytes_;
    std::size_t size_ = 0;
    std::size_t counted_ = 0;  // a counted run's length
    int width_ = kCounted;
    int planned_ = 1;  // the width a counted run is stored in
};
