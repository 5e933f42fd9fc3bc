#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Column.h"

namespace {

// Texts that share their first eight or sixteen bytes, differ only in length or in a zero byte, or run past
// the length kept in the tag: each must keep an id of its own.
std::vector<std::string> trickyTexts() {
    std::vector<std::string> t = {"",
                                  "a",
                                  std::string("a\0", 2),
                                  std::string("\0", 1),
                                  "ab",
                                  "abc",
                                  "abcd",
                                  "abcde",
                                  "abcdefg",
                                  "abcdefgh",
                                  "abcdefghi",
                                  "abcdefghj",
                                  std::string("abcdefgh\0", 9),
                                  "abcdefghijklmnop",
                                  "abcdefghijklmnoq",
                                  "abcdefghijklmnopq",
                                  "abcdefghijklmnopr",
                                  std::string("abcdefghijklmno\0", 16)};
    const std::string base(300, 'x');
    t.push_back(base);
    t.push_back(base + "y");
    t.push_back(base.substr(0, 299) + "y");
    t.push_back(base.substr(0, 254));
    t.push_back(base.substr(0, 255));
    for (int k = 0; k < 5000; ++k) t.push_back("v" + std::to_string(k));
    return t;
}

// Both slot kinds: the one keeping the texts' first bytes and the one keeping tag and id alone.
template <typename Index>
class TextIndexKinds : public ::testing::Test {};
using IndexKinds = ::testing::Types<TextIndex, CompactTextIndex>;
TYPED_TEST_SUITE(TextIndexKinds, IndexKinds);

TYPED_TEST(TextIndexKinds, EveryTextFindsItsOwnIdAcrossGrowthAndReserve) {
    const std::vector<std::string> texts = trickyTexts();
    TypeParam index;
    auto textOf = [&](std::uint32_t id) { return std::string_view(texts[id]); };
    for (std::uint32_t id = 0; id < texts.size(); ++id) {
        if (id == texts.size() / 2) index.reserve(8 * texts.size());  // several doublings at once
        ASSERT_EQ(index.find(texts[id], TextIndex::hash(texts[id]), textOf), TextIndex::kNone) << id;
        index.insert(id, texts[id], TextIndex::hash(texts[id]));
    }
    EXPECT_EQ(index.size(), texts.size());
    for (std::uint32_t id = 0; id < texts.size(); ++id)
        EXPECT_EQ(index.find(texts[id], TextIndex::hash(texts[id]), textOf), id) << id;
    EXPECT_EQ(index.find("abcdefgi", TextIndex::hash("abcdefgi"), textOf), TextIndex::kNone);
}

// Texts whose hashes collide are told apart by their texts.
TYPED_TEST(TextIndexKinds, CollidingHashesKeepTheirOwnIds) {
    std::vector<std::string> texts = trickyTexts();
    texts.resize(300);
    TypeParam index;
    auto textOf = [&](std::uint32_t id) { return std::string_view(texts[id]); };
    constexpr std::uint64_t kSame = 0x0123456789ABCDEFull;
    for (std::uint32_t id = 0; id < texts.size(); ++id) {
        ASSERT_EQ(index.find(texts[id], kSame, textOf), TextIndex::kNone) << id;
        index.insert(id, texts[id], kSame);
    }
    for (std::uint32_t id = 0; id < texts.size(); ++id)
        EXPECT_EQ(index.find(texts[id], kSame, textOf), id) << id;
}

TYPED_TEST(TextIndexKinds, FindOrAddAddsOnlyNewTexts) {
    std::vector<std::string> pool;
    TypeParam index;
    auto textOf = [&](std::uint32_t id) { return std::string_view(pool[id]); };
    auto intern = [&](const std::string& s) {
        return index.findOrAdd(s, TextIndex::hash(s), textOf, [&] {
            pool.push_back(s);
            return std::uint32_t(pool.size() - 1);
        });
    };
    const std::vector<std::string> texts = trickyTexts();
    for (const std::string& s : texts) intern(s);
    for (const std::string& s : texts) intern(s);
    ASSERT_EQ(pool.size(), texts.size());
    for (std::uint32_t id = 0; id < texts.size(); ++id) EXPECT_EQ(intern(texts[id]), id) << id;
}

}  // namespace

namespace {

// setRun stores what set() would: when the column turns plain in the middle of a run, and when a
// dictionary's ids outgrow two bytes (each of 70,000 values twice, the first occurrences in the first half).
TEST(ColumnRun, SetRunMatchesSetOneByOne) {
    struct Case {
        std::size_t rows;
        std::function<std::string(std::size_t)> text;
        bool dictionary;
    };
    const Case cases[] = {
        {12000, [](std::size_t r) { return "t" + std::to_string(r < 7000 ? r : r % 50); }, false},
        {140000, [](std::size_t r) { return "v" + std::to_string(r * 7919 % 70000); }, true},
    };
    for (const Case& c : cases)
        for (const std::size_t run : {std::size_t(1000), std::size_t(5000)}) {  // one lookup batch, or more
            std::vector<std::string> texts;
            for (std::size_t r = 0; r < c.rows; ++r) texts.push_back(c.text(r));
            std::vector<std::string_view> views(texts.begin(), texts.end());
            Column byRun(c.rows), oneByOne(c.rows);
            for (std::size_t first = 0; first < c.rows; first += run) {
                byRun.setRun(first, views.data() + first, std::min<std::size_t>(run, c.rows - first));
                for (std::size_t r = first; r < std::min(c.rows, first + run); ++r) oneByOne.set(r, views[r]);
            }
            EXPECT_EQ(byRun.isDictionary(), c.dictionary) << c.rows;
            EXPECT_EQ(oneByOne.isDictionary(), c.dictionary) << c.rows;
            for (std::size_t r = 0; r < c.rows; ++r) {
                ASSERT_EQ(byRun.text(r), texts[r]) << r;
                ASSERT_EQ(byRun.id(r), oneByOne.id(r)) << r;
            }
        }
    std::vector<std::string> texts = {"t0", "t1", "t2"};
    std::vector<std::string_view> views(texts.begin(), texts.end());
    Column small(3);
    small.setRun(0, views.data(), 3);
    EXPECT_TRUE(small.isDictionary());
    EXPECT_EQ(small.poolSize(), 3u);
    EXPECT_EQ(small.text(2), "t2");
}

}  // namespace

namespace {

// A column whose index was released after reading still shares one id per text when cells are written.
TEST(ColumnRun, ReleasedIndexIsRebuiltByTheNextWrite) {
    Column col(6);
    for (std::size_t r = 0; r < 4; ++r) col.set(r, "t" + std::to_string(r % 2));
    col.releaseIndex();
    col.set(4, "t1");
    col.set(5, "t2");
    EXPECT_TRUE(col.isDictionary());
    EXPECT_EQ(col.id(4), col.id(1));
    EXPECT_EQ(col.poolSize(), 3u);
    EXPECT_EQ(col.text(5), "t2");
}

TEST(ColumnRun, ClearedColumnIsRefilledFromScratch) {
    Column col(6000);
    for (std::size_t r = 0; r < col.size(); ++r) col.set(r, "v" + std::to_string(r));
    ASSERT_FALSE(col.isDictionary());  // many distinct texts turned it plain
    col.clearPool();
    EXPECT_TRUE(col.isDictionary());
    EXPECT_EQ(col.poolSize(), 0u);
    EXPECT_FALSE(col.assigned(5999));
    for (std::size_t r = 0; r < col.size(); ++r) col.set(r, r % 2 ? "v1" : "x");
    EXPECT_EQ(col.poolSize(), 2u);
    EXPECT_EQ(col.text(0), "x");
    EXPECT_EQ(col.text(5999), "v1");
    EXPECT_EQ(col.id(1), col.id(5999));
}

}  // namespace
