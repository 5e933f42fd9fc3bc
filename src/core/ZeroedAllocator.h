#pragma once
// An allocator for the large buffers of a table (cell ids, text pools, hash slots). Its storage is zeroed
// and the elements of a vector grown without a value are left as allocated, so a large block of zeros
// costs no writing pass. A block of kMapped bytes or more is mapped on its own; from 2 MiB on it is aligned
// to 2 MiB and transparent huge pages are requested for its whole 2 MiB steps: touching it for the first
// time then takes one page fault per 2 MiB instead of one per 4 KiB, which on a virtual machine is most of
// the cost of filling a table. A block is never rounded up to a huge page: its pages are its own bytes
// (a table read in parts holds many blocks below 2 MiB at once).
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bigmem {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kPage = std::size_t(4) << 10;
constexpr std::size_t kMapped = std::size_t(256) << 10;  // blocks from this size on are mapped

// The bytes a mapped block of that size takes: whole pages.
inline std::size_t mappedSize(std::size_t bytes) {
    return (bytes + kPage - 1) & ~(kPage - 1);
}

// Zeroed storage of the given size.
inline void* allocate(std::size_t bytes) {
    if (bytes < kMapped) {
        if (void* p = std::calloc(bytes ? bytes : 1, 1)) return p;
        throw std::bad_alloc();
    }
    const std::size_t size = mappedSize(bytes);
    if (size < kHugePage) {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
    // Map one huge page more than needed and give back the unaligned ends.
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::size_t tail = (start + size + kHugePage) - (aligned + size);
    if (tail) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    // A hint; failure is harmless.
    ::madvise(reinterpret_cast<void*>(aligned), size & ~(kHugePage - 1), MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

// Heap settings for a process that builds and drops tables column by column: blocks below the mapped
// size come from the heap and its freed memory is kept for the next column instead of being returned to
// the system and faulted in again (up to 128 MiB of it). Called once at the start of a program.
inline void configureHeap() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

// The machine's physical memory in bytes (0 when unknown).
inline std::uint64_t physicalBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? std::uint64_t(pages) * std::uint64_t(size) : 0;
}

inline void deallocate(void* p, std::size_t bytes) {
    if (!p) return;
    if (bytes < kMapped)
        std::free(p);
    else
        ::munmap(p, mappedSize(bytes));
}

}  // namespace bigmem

template <typename T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(bigmem::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { bigmem::deallocate(p, n * sizeof(T)); }
    template <typename U>
    void construct(U*) {  // the storage is zeroed
        static_assert(std::is_trivially_default_constructible_v<U>, "zero bytes must be a valid U");
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};

// Vectors and strings of plain values on that storage.
template <typename T>
using BigVector = std::vector<T, ZeroedAllocator<T>>;
using BigString = std::basic_string<char, std::char_traits<char>, ZeroedAllocator<char>>;
