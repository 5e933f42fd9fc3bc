// The Windows-1250 table of the program's texts and of the windows' boundary.
#include "core/cp1250.h"

#include <gtest/gtest.h>

TEST(Cp1250, PolishLettersAndPunctuationHaveTheirBytes) {
    const std::pair<unsigned char, char32_t> known[] = {
        {0xA5, U'Ą'}, {0xB9, U'ą'}, {0xC6, U'Ć'},      {0xE6, U'ć'}, {0xCA, U'Ę'}, {0xEA, U'ę'},
        {0xA3, U'Ł'}, {0xB3, U'ł'}, {0xD1, U'Ń'},      {0xF1, U'ń'}, {0xD3, U'Ó'}, {0xF3, U'ó'},
        {0x8C, U'Ś'}, {0x9C, U'ś'}, {0x8F, U'Ź'},      {0x9F, U'ź'}, {0xAF, U'Ż'}, {0xBF, U'ż'},
        {0x8A, U'Š'}, {0x9A, U'š'}, {0x8E, U'Ž'},      {0x9E, U'ž'}, {0x80, U'€'}, {0x84, U'„'},
        {0x94, U'”'}, {0x96, U'–'}, {0xA0, U'\u00A0'}, {0xFF, U'˙'}, {0x41, U'A'}, {0x00, U'\0'},
    };
    for (const auto& [byte, character] : known) {
        EXPECT_EQ(cp1250::toUnicode(byte), character) << int(byte);
        EXPECT_EQ(static_cast<unsigned char>(cp1250::fromUnicode(character)), byte) << int(byte);
    }
}

// 251 bytes stand for a character each and come back from it, also through UTF-8; the other five stand for
// none, and a character outside the table becomes "?".
TEST(Cp1250, EveryByteButFiveRoundTrips) {
    std::string unassigned;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, char(b));
        const char32_t character = cp1250::toUnicode(static_cast<unsigned char>(b));
        if (character == U'\uFFFD') {
            unassigned += byte;
            continue;
        }
        EXPECT_EQ(static_cast<unsigned char>(cp1250::fromUnicode(character)), b);
        EXPECT_EQ(cp1250::fromUtf8(cp1250::toUtf8(byte)), byte) << b;
    }
    EXPECT_EQ(unassigned, "\x81\x83\x88\x90\x98");
    EXPECT_EQ(cp1250::fromUnicode(U'中'), '?');
    EXPECT_EQ(cp1250::fromUtf8("a中b"), "a?b");
}

TEST(Cp1250, ProgramTextsConvertBothWays) {
    const std::string bytes = "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1";
    EXPECT_EQ(W("Zażółć gęślą jaźń"), bytes);
    EXPECT_EQ(cp1250::toUtf8(bytes), "Zażółć gęślą jaźń");
}
