// The 32-bit cells of number texts: which texts they keep, that they give each text back byte for byte,
// and that their value is the float reading the text gives.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "core/DecimalCell.h"
#include "core/mString.h"

namespace {

// Formats the cell into a stack buffer of decimal::kLongestText bytes and builds the string from
// room up to what format returns, so tests compare exact texts without needing a terminator.
std::string formatted(std::uint32_t cell) {
    char room[decimal::kLongestText];
    return std::string(room, decimal::format(cell, room));
}

// The reference reading goes through mString::firstNumber, not through the decimal code. A text it
// cannot read fails the test and yields 0.
float readAsFloat(const std::string& text) {
    float v = 0;
    EXPECT_TRUE(mString::firstNumber(text, v)) << text;
    return v;
}

TEST(DecimalCell, KeepsPlainDecimalsAndGivesThemBack) {
    for (const char* text : {"0", "-0", "7", "-7", "10", "0.5", "-0.0625", "10.50", "0.000", "-0.0",
                             "16777215", "1677721.5", "0.0000000001", "-0.0016777215", "123.4567", "99999"}) {
        std::uint32_t cell = 0;
        ASSERT_TRUE(decimal::encode(text, cell)) << text;
        // Every kept text in this list must encode below 2^29, so encode leaves the top three bits
        // of the 32-bit cell clear.
        EXPECT_LT(cell, std::uint32_t(1) << 29) << text;
        EXPECT_EQ(formatted(cell), text);
        EXPECT_LE(formatted(cell).size(), decimal::kLongestText);
    }
}

// Each limit is pinned one step past the largest accepted case. 16777215 is kept but 16777216 is
// not, ten digits after the point are kept but eleven are not, and "0" is kept while "05" and "00"
// are refused.
TEST(DecimalCell, LeavesEveryOtherTextAlone) {
    for (const char* text :
         {"",    "-",      ".",   "-.5", ".5", "5.",   "+5",       "05",        "-05",           "00",
          "1e5", "1.5e-3", "1,5", " 1",  "1 ", "0x10", "16777216", "1677721.6", "0.00000000001", "1.2.3",
          "?",   "nan",    "inf", "--1", "1-", "12a"}) {
        std::uint32_t cell = 0;
        EXPECT_FALSE(decimal::encode(text, cell)) << text;
    }
}

// Every text kept gives back what reading the text gives: the nearest float (and -0 for "-0").
TEST(DecimalCell, ValueIsTheFloatOfTheText) {
    std::mt19937 draw(7);
    std::uniform_int_distribution<std::uint32_t> digits(0, decimal::kDigitsLimit - 1);
    std::uniform_int_distribution<int> after(0, int(decimal::kMostAfterPoint));
    for (int i = 0; i < 200000; ++i) {
        // The first 100000 rounds take every digit string 0..99999 with 0 to 5 digits after the
        // point. The rest draw digits below kDigitsLimit and up to kMostAfterPoint places.
        const std::uint32_t d = i < 100000 ? std::uint32_t(i) : digits(draw);
        const int a = i < 100000 ? i % 6 : after(draw);
        std::string text = std::to_string(d);
        if (a > 0) {
            // Pads so one digit stands before the point: d=7, a=3 gives "0007", then "0.007".
            if (int(text.size()) <= a) text.insert(0, std::size_t(a + 1 - int(text.size())), '0');
            text.insert(text.size() - std::size_t(a), ".");
        }
        if (draw() % 2) text.insert(0, "-");
        std::uint32_t cell = 0;
        ASSERT_TRUE(decimal::encode(text, cell)) << text;
        ASSERT_EQ(formatted(cell), text);
        const float expected = readAsFloat(text), got = decimal::value(cell);
        // memcmp compares bits, so -0 against +0 fails where == would pass.
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << text << " " << expected << " " << got;
    }
}

}  // namespace
