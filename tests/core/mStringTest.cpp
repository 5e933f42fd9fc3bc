#include "core/mString.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Messages.h"

TEST(mString, EmptyAndNeverAssigned) {
    mString never;
    EXPECT_STREQ(never.c_str(), "Ten mString jest pusty!");
    EXPECT_EQ(never.getLen(), 0);
    mString empty;
    empty = "";
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_EQ(empty.getLen(), 1);
    EXPECT_FALSE(never == empty);
}

TEST(mString, NumberFormats) {
    struct Case {
        mString value;
        const char* text;
    } cases[] = {
        {mString(3), "3"},
        {mString(-42), "-42"},
        {mString(0.1f), "0.1"},
        {mString(2.0f), "2"},
        {mString(1234.5678f), "1234.6"},
        {mString(0.00001f), "1e-05"},
        {mString(1.0f / 3.0f), "0.33333"},
        {mString(1234567.891), "1234567.891"},
        {mString(123456789.123), "123456789.123"},
        {mString(3.14159265358), "3.1415927"},
        {mString(-123456789.123), "-1.2345679e+08"},  // the thresholds test the signed value
        {mString(2.5e9), "2500000000"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.value.c_str(), c.text);
}

// Floats between 1e-4 and 1 take a quicker way to their five digits; it must write what the general
// format writes: every multiple of 2^-20 there (with exact halves such as 0.00390625, which round to
// even), every multiple of 1e-5 and a spread of other bit patterns.
TEST(mString, FiveDigitFractionsAsTheGeneralFormat) {
    auto general = [](float v) {
        char buf[64];
        auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 5).ptr;
        return std::string(buf, end);
    };
    std::vector<float> values;
    for (std::uint32_t j = 1; j < (1u << 20); ++j) values.push_back(float(j) / float(1u << 20));
    for (int i = 0; i <= 100000; ++i) values.push_back(float(double(i) * 1e-5));
    for (std::uint32_t bits = 0x38D1B717u; bits < 0x3F800000u; bits += 1543u) {  // from 1e-4 up to 1
        float v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (float v : {0.1f, 0.099999f, 0.0999995f, 0.99999f, 0.999995f, 0.999999f, 1e-4f, 0.00010001f})
        values.push_back(v);
    for (float v : values) ASSERT_EQ(mString::formatFloat(v), general(v)) << std::hexfloat << v;
}

TEST(mString, Searches) {
    mString s("xabab");
    EXPECT_EQ(s.find("ab", 0), 1);
    EXPECT_EQ(s.find("ab", 2), 3);
    EXPECT_EQ(s.find("ab", 99), 1);  // from beyond len starts at 0
    EXPECT_EQ(s.find("zz", 0), -1);
    EXPECT_EQ(s.find("", 0), 5);  // an empty pattern matches at the terminator
    EXPECT_EQ(s.find("ab", 0, 3), 1);
    EXPECT_EQ(s.find("ab", 2, 3), -1);
    EXPECT_EQ(s.find("bab", 2, 3), 2);  // a match starting before `to` may run past it
    EXPECT_EQ(mString("aaaa").findAll("aa"), (std::vector<int>{0, 2}));
    EXPECT_TRUE(mString("aaaa").findAll("").empty());
    EXPECT_EQ(s.findShorter(mString("xabab")), -1);
    EXPECT_EQ(s.findShorter(mString("bab")), 2);
}

TEST(mString, Substrings) {
    mString s("abcdef");
    EXPECT_EQ(s.substringBuffer(3, 2), "BAD");
    EXPECT_EQ(s.substringBuffer(0, -1), "BAD");  // the range is tested as passed
    EXPECT_EQ(s.substringBuffer(1, 3), "bcd");
    EXPECT_EQ(s.substringBuffer(2, 99), "cdef");
    mString target;
    s.substring(0, -1, target);
    EXPECT_STREQ(target.c_str(), "abcdef");
    s.substring(4, 2, target);
    EXPECT_STREQ(target.c_str(), "BAD");
    EXPECT_EQ(s.substring(4, 2), "");
    EXPECT_EQ(s.substring(1, 2), "bc");
}

TEST(mString, Editing) {
    mString name("iris.test");
    name.erase(name.findAll(".").back(), -1);
    EXPECT_STREQ(name.c_str(), "iris");

    mString s("abcdef");
    s.erase(4, 2);  // an inverted end counts from the start: erase [4, 6)
    EXPECT_STREQ(s.c_str(), "abcd");
    s.erase(1, 1);
    EXPECT_STREQ(s.c_str(), "abcd");
    s.insert("XY", 2);
    EXPECT_STREQ(s.c_str(), "abXYcd");
    s.insert("!", -1);
    EXPECT_STREQ(s.c_str(), "abXYcd!");
    s.replaceAll("XY", "-");
    EXPECT_STREQ(s.c_str(), "ab-cd!");
}

TEST(mString, AppendAndCompare) {
    mString s;
    s += "abc";  // appending to a value without text assigns
    s += 7;
    EXPECT_STREQ(s.c_str(), "abc7");
    s += mString();
    EXPECT_STREQ(s.c_str(), "abc7");
    EXPECT_FALSE(mString("ab") == mString("abc"));
    EXPECT_TRUE(mString("ab") == "ab");

    mString released("x");
    released.release();
    EXPECT_TRUE(released.isBad());
    EXPECT_FALSE(released == released);
    mString copy(released);
    EXPECT_STREQ(copy.c_str(), "BAD");
    mString target("old");
    target = released;
    EXPECT_STREQ(target.c_str(), "BAD");
    released = mString("new");  // a released value takes no assignment
    EXPECT_TRUE(released.isBad());
}

TEST(mString, ToNumbers) {
    struct Case {
        const char* text;
        std::vector<float> numbers;
    } cases[] = {
        {"//KNN klasa='-1' row='4' col='3'", {-1, 4, 3}},
        {"a-b", {0}},
        {"1.2.3", {1.2f}},
        {"abc", {}},
        {"1e-05", {1e-05f}},
        {"2.5e+09 x", {2.5e+09f}},
        {"3E2", {300}},
        {"klasa", {}},
        {"7e", {7}},
        {"-e5", {0, 5}},  // a lone minus sign takes no exponent: the 5 stands alone
        {"Continous={1 0 1}", {1, 0, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(mString(c.text).toNumbers(), c.numbers) << c.text;
    float v = -1;
    EXPECT_TRUE(mString::firstNumber("x 3.5 7", v));
    EXPECT_FLOAT_EQ(v, 3.5f);
    EXPECT_FALSE(mString::firstNumber("?", v));
}
