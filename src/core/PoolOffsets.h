#pragma once
// Where each entry of a column's text pool starts, plus one past the last entry: four bytes an entry
// while the pool's texts stay below 4 GiB, eight beyond (the offsets then take two words each). An empty
// list (not even the leading 0) is an empty pool and costs nothing.
#include <cstdint>
#include <vector>

#include "core/ZeroedAllocator.h"

class PoolOffsets {
  public:
    std::size_t size() const { return wide_ ? words_.size() / 2 : words_.size(); }
    bool empty() const { return words_.empty(); }
    std::uint64_t operator[](std::size_t i) const {
        if (!wide_) return words_[i];
        return std::uint64_t(words_[2 * i]) | std::uint64_t(words_[2 * i + 1]) << 32;
    }
    // The address of entry i, for prefetching.
    const void* address(std::size_t i) const { return words_.data() + (wide_ ? 2 * i : i); }

    void push_back(std::uint64_t offset) {
        if (!wide_ && offset > 0xFFFFFFFFu) widen();
        words_.push_back(std::uint32_t(offset));
        if (wide_) words_.push_back(std::uint32_t(offset >> 32));
    }
    void reserve(std::size_t entries) { words_.reserve(wide_ ? 2 * entries : entries); }
    // No entries (storage kept).
    void clear() {
        words_.clear();
        wide_ = false;
    }
    void swap(PoolOffsets& other) {
        words_.swap(other.words_);
        std::swap(wide_, other.wide_);
    }
    std::size_t bytes() const { return words_.capacity() * sizeof(std::uint32_t); }

  private:
    void widen() {
        Words wide;
        wide.reserve(2 * words_.capacity());
        for (std::uint32_t w : words_) {
            wide.push_back(w);
            wide.push_back(0);
        }
        words_.swap(wide);
        wide_ = true;
    }

    using Words = std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>>;
    Words words_;
    bool wide_ = false;
};
