#include "core/CellIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Column.h"

namespace {

std::vector<std::uint32_t> all(const CellIds& ids) {
    std::vector<std::uint32_t> out;
    for (std::size_t r = 0; r < ids.size(); ++r) out.push_back(ids[r]);
    return out;
}

// The narrow store behaves as a vector of 32-bit ids whatever width it has reached: each step is done on
// both and compared, from an empty store and from one filled with id 0 (two bits a cell while the ids stay
// below 3; insert, erase and rotate work on a byte a cell).
TEST(CellIds, WidensAndKeepsEveryIdAndUnsetCell) {
    const std::uint32_t unset = CellIds::kUnset;
    for (bool filled : {false, true}) {
        for (std::uint32_t largest : {1u, 2u, 3u, 7u, 254u, 255u, 65534u, 65535u, 70000u}) {
            CellIds ids = filled ? CellIds(6, 0) : CellIds(6);
            std::vector<std::uint32_t> model(6, filled ? 0 : unset);
            auto check = [&](const char* step) {
                ASSERT_EQ(all(ids), model) << step << " largest " << largest << " filled " << filled;
            };
            check("made");
            ids.set(1, 1), model[1] = 1;
            ids.set(4, largest), model[4] = largest;
            check("set");
            ids.set(2, 0), model[2] = 0;
            ids.set(1, unset), model[1] = unset;
            ids.set(5, unset), model[5] = unset;
            check("unset");
            ids.insert(2, 3), model.insert(model.begin() + 2, 3, unset);
            check("insert");
            ids.erase(0, 2), model.erase(model.begin(), model.begin() + 2);
            check("erase");
            ids.rotate(0, 2, 5), std::rotate(model.begin(), model.begin() + 2, model.begin() + 5);
            check("rotate");
            ids.resize(9), model.resize(9, unset);
            check("resize");
            ids.fill(largest), model.assign(9, largest);
            check("fill");
            EXPECT_EQ(all(CellIds(3, largest)), std::vector<std::uint32_t>(3, largest));
            EXPECT_EQ(all(CellIds(5, largest)), std::vector<std::uint32_t>(5, largest));
        }
    }
}

TEST(CellIds, ColumnFilledWithOneTextGrowsFromTwoBitsACell) {
    Column few(1000, "0");
    few.set(7, "1");
    few.set(8, "2");
    EXPECT_LT(few.bytes(), 1000u / 2);  // two bits a cell
    few.set(9, "3");
    EXPECT_GE(few.bytes(), 1000u);  // a byte a cell
    EXPECT_LT(few.bytes(), 1000u * 2);
    for (std::size_t r = 0; r < 1000; ++r) few.set(r, std::to_string(r % 300));
    EXPECT_GE(few.bytes(), 1000u * 2);
    EXPECT_EQ(few.text(299), "299");
    EXPECT_EQ(few.text(999), "99");
}

}  // namespace

namespace {

// Blocks on both sides of the sizes from which storage is mapped on its own and from which it takes huge
// pages: zeroed when they arrive, their contents kept when a vector grows across those sizes, mapped
// blocks aligned to pages, blocks of huge pages to those.
TEST(ZeroedAllocator, BlocksAreZeroedAndKeepTheirContentsAcrossGrowth) {
    for (std::size_t bytes : {std::size_t(1), bigmem::kMapped - 1, bigmem::kMapped, bigmem::kHugePage - 1,
                              bigmem::kHugePage, 3 * bigmem::kHugePage + 5}) {
        auto* p = static_cast<unsigned char*>(bigmem::allocate(bytes));
        EXPECT_TRUE(std::all_of(p, p + bytes, [](unsigned char b) { return b == 0; })) << bytes;
        if (bytes >= bigmem::kMapped) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % bigmem::kPage, 0u);
            EXPECT_EQ(bigmem::mappedSize(bytes) % bigmem::kPage, 0u);
            EXPECT_LT(bigmem::mappedSize(bytes), bytes + bigmem::kPage);  // no more than its own pages
        }
        if (bytes >= bigmem::kHugePage) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % bigmem::kHugePage, 0u);
        }
        p[bytes - 1] = 1;
        bigmem::deallocate(p, bytes);
    }
    std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>> v;
    for (std::uint32_t i = 0; i < 3 * bigmem::kHugePage / 4; ++i) v.push_back(i * 7);
    v.resize(v.size() + 1000);  // new elements come from zeroed storage
    for (std::uint32_t i = 0; i < 3 * bigmem::kHugePage / 4; ++i) ASSERT_EQ(v[i], i * 7) << i;
    EXPECT_TRUE(std::all_of(v.end() - 1000, v.end(), [](std::uint32_t x) { return x == 0; }));
}

}  // namespace
