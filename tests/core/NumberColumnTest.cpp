// Columns read from a file that keep numbers: when they do, what they cost, and that every text, every
// value of the float matrix and every row operation comes out as for a column of texts.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/Column.h"
#include "core/mDane.h"

namespace {

// Texts of five significant digits, nearly all distinct; every thirteenth is something else (a missing
// mark, an exponent, a leading plus, trailing zeros, too many digits, minus zero).
std::vector<std::string> realTexts(std::size_t rows, unsigned seed) {
    std::mt19937 draw(seed);
    std::normal_distribution<double> normal(0.0, 2.0);
    const char* odd[] = {"?", "1.5e-07", "+3", "2.50000", "123456789", "-0", "", "0.000012345678"};
    std::vector<std::string> texts;
    char text[32];
    for (std::size_t r = 0; r < rows; ++r) {
        if (r % 13 == 5) {
            texts.push_back(odd[r / 13 % 8]);
            continue;
        }
        std::snprintf(text, sizeof text, "%.5g", normal(draw));
        texts.push_back(text);
    }
    return texts;
}

// A column filled as the reader fills it, runs of 2048 rows, then settled.
Column readColumn(const std::vector<std::string>& texts, bool numbers = true) {
    Column col(texts.size());
    if (numbers) col.allowNumbers();
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    for (std::size_t first = 0; first < texts.size(); first += 2048) {
        col.setRun(first, views.data() + first, std::min<std::size_t>(2048, texts.size() - first));
        col.deferDictionary();
    }
    col.settle();
    return col;
}

void expectTexts(const Column& col, const std::vector<std::string>& texts) {
    ASSERT_EQ(col.size(), texts.size());
    char room[decimal::kLongestText];
    for (std::size_t r = 0; r < texts.size(); ++r) ASSERT_EQ(col.text(r, room), texts[r]) << r;
}

TEST(NumberColumn, DistinctNumbersAreKeptInFourBytesACell) {
    const std::vector<std::string> texts = realTexts(300000, 1);
    const Column col = readColumn(texts);
    ASSERT_TRUE(col.numeric());
    EXPECT_FALSE(col.isDictionary());
    std::size_t odd = 0;
    for (std::size_t r = 0; r < texts.size(); ++r) odd += r % 13 == 5 ? texts[r].size() + 1 : 0;
    EXPECT_LT(col.bytes(), 4 * texts.size() + 2 * odd + 8 * texts.size() / 13 + 4096);
    expectTexts(col, texts);
    EXPECT_TRUE(col.numeric());  // the texts of the numbers were written in the room
    std::vector<std::string_view> views(700);
    std::vector<char> room(700 * decimal::kLongestText);
    col.texts(1000, 700, views.data(), room.data());
    for (std::size_t k = 0; k < 700; ++k) ASSERT_EQ(views[k], texts[1000 + k]) << k;
}

TEST(NumberColumn, TextsAskedForTurnItIntoTextsOnce) {
    const std::vector<std::string> texts = realTexts(20000, 2);
    Column col = readColumn(texts);
    ASSERT_TRUE(col.numeric());
    const Column copy = col;
    EXPECT_EQ(col.text(17), texts[17]);
    EXPECT_FALSE(col.numeric());
    EXPECT_FALSE(col.isDictionary());
    for (std::size_t r = 0; r < texts.size(); ++r) ASSERT_EQ(col.text(r), texts[r]) << r;
    EXPECT_STREQ(copy.c_str(3), texts[3].c_str());
    col.set(4, "changed");
    EXPECT_EQ(col.text(4), "changed");
    EXPECT_EQ(col.text(5), texts[5]);
}

// Rows move, appear and go with their numbers, as in a column of texts.
TEST(NumberColumn, RowOperationsKeepTheNumbers) {
    const std::vector<std::string> texts = realTexts(10000, 3);
    Column col = readColumn(texts);
    Column plain = readColumn(texts, false);
    ASSERT_TRUE(col.numeric());
    ASSERT_FALSE(plain.numeric());
    for (Column* c : {&col, &plain}) {
        c->moveRow(10, 9000);
        c->moveRow(8000, 3);
        c->insertRows(500, 7);
        c->eraseRows(20, 100);
        c->resize(9500);
    }
    ASSERT_TRUE(col.numeric());
    ASSERT_EQ(col.size(), plain.size());
    char room[decimal::kLongestText];
    for (std::size_t r = 0; r < col.size(); ++r) {
        ASSERT_EQ(col.text(r, room), plain.text(r)) << r;
        ASSERT_EQ(col.numberCell(r) == Column::kUnset, !plain.assigned(r)) << r;
    }
}

// Numbers that repeat a lot become a dictionary, as such texts would; a column whose texts are mostly
// no such numbers, or that was not read from a file, keeps texts.
TEST(NumberColumn, WhichColumnsKeepNumbers) {
    std::vector<std::string> few, words, integers;
    for (std::size_t r = 0; r < 50000; ++r) {
        few.push_back(std::to_string(r * 7919 % 3000) + ".5");
        words.push_back(r % 3 ? "w" + std::to_string(r) : std::to_string(r));
        integers.push_back(std::to_string(r * 31));
    }
    const Column repeated = readColumn(few);
    EXPECT_FALSE(repeated.numeric());
    EXPECT_TRUE(repeated.isDictionary());
    expectTexts(repeated, few);
    const Column mostlyWords = readColumn(words);
    EXPECT_FALSE(mostlyWords.numeric());
    expectTexts(mostlyWords, words);
    EXPECT_TRUE(readColumn(integers).numeric());
    EXPECT_FALSE(readColumn(integers, false).numeric());
    // Numbers first, then words: texts once the words pass a quarter of the cells.
    std::vector<std::string> turning = realTexts(40000, 4);
    for (std::size_t r = 20000; r < turning.size(); ++r) turning[r] = "x" + turning[r];
    const Column turned = readColumn(turning);
    EXPECT_FALSE(turned.numeric());
    expectTexts(turned, turning);
}

// The float matrix reads a column of numbers as it reads their texts.
TEST(NumberColumn, FloatMatrixAsFromTheTexts) {
    const std::size_t rows = 30000;
    const std::vector<std::string> a = realTexts(rows, 5), b = realTexts(rows, 6);
    mDane numbers(int(rows), 2), texts(int(rows), 2);
    numbers.column(0) = readColumn(a);
    numbers.column(1) = readColumn(b);
    ASSERT_TRUE(numbers.column(0).numeric() && numbers.column(1).numeric());
    for (std::size_t r = 0; r < rows; ++r) {
        texts.setText(int(r), 0, a[r]);
        texts.setText(int(r), 1, b[r]);
    }
    const std::vector<float> got = numbers.toFloatMatrix(), expected = texts.toFloatMatrix();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
    EXPECT_TRUE(numbers.column(0).numeric());
}

}  // namespace
