#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Column.h"

namespace {

// Texts that share their first eight bytes, differ only in length or in a zero byte, or run past the
// length kept in the tag: each must keep an id of its own.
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
                                  "abcdefgh\0"};
    t.back().push_back('\0');
    const std::string base(300, 'x');
    t.push_back(base);
    t.push_back(base + "y");
    t.push_back(base.substr(0, 299) + "y");
    t.push_back(base.substr(0, 254));
    t.push_back(base.substr(0, 255));
    for (int k = 0; k < 5000; ++k) t.push_back("v" + std::to_string(k));
    return t;
}

TEST(TextIndex, EveryTextFindsItsOwnIdAcrossGrowth) {
    const std::vector<std::string> texts = trickyTexts();
    TextIndex index;
    auto textOf = [&](std::uint32_t id) { return std::string_view(texts[id]); };
    for (std::uint32_t id = 0; id < texts.size(); ++id) {
        ASSERT_EQ(index.find(texts[id], TextIndex::hash(texts[id]), textOf), TextIndex::kNone) << id;
        index.insert(id, texts[id], TextIndex::hash(texts[id]));
    }
    EXPECT_EQ(index.size(), texts.size());
    for (std::uint32_t id = 0; id < texts.size(); ++id)
        EXPECT_EQ(index.find(texts[id], TextIndex::hash(texts[id]), textOf), id) << id;
    EXPECT_EQ(index.find("abcdefgi", TextIndex::hash("abcdefgi"), textOf), TextIndex::kNone);
}

TEST(TextIndex, FindOrAddAddsOnlyNewTexts) {
    std::vector<std::string> pool;
    TextIndex index;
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
