#pragma once
// Windows-1250 is the code page of every cell, mark and file. The core keeps bytes as they are;
// these conversions serve the program's own Polish texts and the boundaries (console, windows).
#include <string>
#include <string_view>

namespace cp1250 {

// The Unicode code point of one Windows-1250 byte (U+FFFD for the five unassigned bytes).
char32_t toUnicode(unsigned char byte);

// The Windows-1250 byte of a code point, or '?' when the code page cannot hold it.
char fromUnicode(char32_t codePoint);

std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);

}  // namespace cp1250

// A program text written in UTF-8 source, as Windows-1250 bytes.
inline std::string W(std::string_view utf8) {
    return cp1250::fromUtf8(utf8);
}
