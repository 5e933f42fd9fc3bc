#pragma once
// The ids of a column's cells, stored in 1, 2 or 4 bytes each: the narrowest width that holds every id
// written so far. The store widens itself when a larger id arrives. In every width the all-ones value
// marks a cell never assigned.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/ZeroedAllocator.h"

class CellIds {
  public:
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

    CellIds() = default;
    explicit CellIds(std::size_t count) : bytes_(count, 0xFF), size_(count) {}
    // count cells holding id, written once.
    CellIds(std::size_t count, std::uint32_t id) {
        if (id == 0) {
            bytes_.resize(count);  // zeros from calloc
            size_ = count;
        } else if (id < 0xFFu) {
            bytes_.assign(count, static_cast<unsigned char>(id));
            size_ = count;
        } else {
            resize(count);
            fill(id);
        }
    }

    std::size_t size() const { return size_; }
    int width() const { return width_; }
    std::size_t bytes() const { return bytes_.capacity(); }

    std::uint32_t operator[](std::size_t r) const {
        const unsigned char* p = bytes_.data();
        switch (width_) {
            case 1:
                return p[r] == 0xFF ? kUnset : p[r];
            case 2: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * r, 2);
                return v == 0xFFFF ? kUnset : v;
            }
            default: {
                std::uint32_t v;
                std::memcpy(&v, p + 4 * r, 4);
                return v;
            }
        }
    }

    void set(std::size_t r, std::uint32_t id) {
        if (id != kUnset && id >= limit(width_)) widen(id);
        unsigned char* p = bytes_.data();
        switch (width_) {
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

    // Wide enough for ids up to largest.
    void widenFor(std::uint32_t largest) {
        if (largest != kUnset && largest >= limit(width_)) widen(largest);
    }

    // Every cell holds id.
    void fill(std::uint32_t id) {
        if (id != kUnset && id >= limit(width_)) widen(id);
        if (width_ == 1 || id == kUnset)
            std::fill(bytes_.begin(), bytes_.end(), static_cast<unsigned char>(id));
        else
            for (std::size_t r = 0; r < size_; ++r) set(r, id);
    }

    // New cells are unassigned.
    void insert(std::size_t pos, std::size_t count) {
        pos = std::min(pos, size_);
        bytes_.insert(bytes_.begin() + offset(pos), count * std::size_t(width_), 0xFF);
        size_ += count;
    }
    void erase(std::size_t first, std::size_t count) {
        bytes_.erase(bytes_.begin() + offset(first), bytes_.begin() + offset(first + count));
        size_ -= count;
    }
    void resize(std::size_t count) {
        bytes_.resize(count * std::size_t(width_), 0xFF);
        size_ = count;
    }
    // As std::rotate over the cells [first, last): the cell at middle becomes the first.
    void rotate(std::size_t first, std::size_t middle, std::size_t last) {
        std::rotate(bytes_.begin() + offset(first), bytes_.begin() + offset(middle),
                    bytes_.begin() + offset(last));
    }

  private:
    static std::uint32_t limit(int width) { return width == 1 ? 0xFFu : width == 2 ? 0xFFFFu : kUnset; }
    std::ptrdiff_t offset(std::size_t r) const { return std::ptrdiff_t(r * std::size_t(width_)); }

    void widen(std::uint32_t id) {
        CellIds wider;
        wider.width_ = id < 0xFFFFu ? 2 : 4;
        wider.size_ = size_;
        wider.bytes_.assign(size_ * std::size_t(wider.width_), 0xFF);
        for (std::size_t r = 0; r < size_; ++r) {
            const std::uint32_t v = (*this)[r];
            if (v != kUnset) wider.set(r, v);
        }
        *this = std::move(wider);
    }

    std::vector<unsigned char, ZeroedAllocator<unsigned char>> bytes_;
    std::size_t size_ = 0;
    int width_ = 1;
};
