// The encoding helpers: what is well-formed UTF-8, where a letter ends, and conversions that refuse.
#include <gtest/gtest.h>

#include "core/TextEncoding.h"

namespace {

// The failing cases cover a lone continuation byte, a cut sequence, an overlong form, a surrogate
// and a code point past U+10FFFF.
TEST(TextEncoding, WellFormedUtf8) {
    struct Case {
        std::string text;
        bool utf8;
    } cases[] = {
        {"plain", true},
        {"\xC5\xBC\xC3\xB3\xC5\x82w", true},  // żółw
        {"\xE4\xB8\xAD", true},
        {"\xF0\x9F\x98\x80", true},  // 中, an emoji
        {"\xBF", false},
        {"\xC5", false},  // ż in Windows-1250, a cut sequence
        {"\xC0\xAF", false},
        {"\xED\xA0\x80", false},      // overlong, a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(encoding::isUtf8(c.text), c.utf8) << c.text;
    EXPECT_FALSE(encoding::hasHighBytes("1234567890abcdefg"));
    // The high byte comes last of seventeen, so the whole text is scanned.
    EXPECT_TRUE(encoding::hasHighBytes("1234567890abcdef\x80"));
}

// firstLetter gives the code point and the number of bytes it spans.
TEST(TextEncoding, FirstLetter) {
    const encoding::Letter z = encoding::firstLetter(
        "\xC5\xBC"
        "aba",
        TextEncoding::Utf8);
    EXPECT_EQ(z.codePoint, U'ż');
    EXPECT_EQ(z.bytes, 2u);
    EXPECT_EQ(encoding::firstLetter("\xBF", TextEncoding::Cp1250).bytes, 1u);
    // In UTF-8, a byte that starts no valid sequence is read as the code point of its own value,
    // one byte long.
    EXPECT_EQ(encoding::firstLetter("\xBF", TextEncoding::Utf8).codePoint, 0xBFu);  // stands for itself
}

TEST(TextEncoding, ConversionRefusesWhatTheTargetCannotHold) {
    EXPECT_EQ(*encoding::convert("\xBF\xF3\xB3w", TextEncoding::Cp1250, TextEncoding::Utf8),
              "\xC5\xBC\xC3\xB3\xC5\x82w");
    EXPECT_EQ(*encoding::convert("\xC5\xBC\xC3\xB3\xC5\x82w", TextEncoding::Utf8, TextEncoding::Cp1250),
              "\xBF\xF3\xB3w");
    // On refusal, convert writes the code point it could not carry to bad: one the target lacks,
    // or U+FFFD for a cut UTF-8 sequence.
    char32_t bad = 0;
    EXPECT_FALSE(encoding::convert("a\xE4\xB8\xAD", TextEncoding::Utf8, TextEncoding::Cp1250, &bad));
    EXPECT_EQ(bad, U'中');
    EXPECT_FALSE(encoding::convert("\x81", TextEncoding::Cp1250, TextEncoding::Utf8, &bad));  // unassigned
    EXPECT_FALSE(encoding::convert("\xC5", TextEncoding::Utf8, TextEncoding::Cp1250, &bad));
    EXPECT_EQ(bad, 0xFFFDu);
    EXPECT_EQ(*encoding::convert("?", TextEncoding::Utf8, TextEncoding::Cp1250), "?");
}

}  // namespace
