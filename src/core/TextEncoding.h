#pragma once
// The encoding of a document's bytes: Windows-1250 (the program's own) or UTF-8, told apart when a file is
// read. Cells keep their bytes; these helpers look at them (where a letter ends, whether a text is valid)
// and convert a whole text from one encoding to the other when the user asks for another encoding.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding { Cp1250, Utf8 };

namespace encoding {

// "utf-8" or "cp1250", as the batch tool names them.
const char* name(TextEncoding e);

// True when the text holds a byte of 0x80 or more.
bool hasHighBytes(std::string_view text);
// True when the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view text);

// The code point that the text's first letter stands for, and its length in bytes: a UTF-8 sequence, or
// one byte (a Windows-1250 text, or a byte that begins no valid sequence, which stands for itself).
struct Letter {
    char32_t codePoint;
    std::size_t bytes;
};
Letter firstLetter(std::string_view text, TextEncoding e);

// The text in the other encoding, or none when it holds a letter that the target cannot hold (a UTF-8
// letter outside Windows-1250, one of the five unassigned Windows-1250 bytes, malformed UTF-8); then
// *bad, when given, receives the first such letter's code point (U+FFFD for a malformed sequence).
std::optional<std::string> convert(std::string_view text, TextEncoding from, TextEncoding to,
                                   char32_t* bad = nullptr);

}  // namespace encoding
