/*
 * Detects, validates and converts text between UTF-8 and cp1250. hasHighBytes is the quick check
 * that lets pure ASCII pass through unchanged, since both encodings share it. sequenceAt decodes
 * and validates one UTF-8 sequence for isUtf8, firstLetter and convert alike, while appendUtf8
 * encodes in the other direction; cp1250::toUnicode and fromUnicode supply the byte mapping.
 */
#include "core/TextEncoding.h"

#include <cstdint>
#include <cstring>

#include "core/cp1250.h"

namespace encoding {

const char* name(TextEncoding e) {
    // Any value other than Utf8 is named cp1250.
    return e == TextEncoding::Utf8 ? "utf-8" : "cp1250";
}

bool hasHighBytes(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        // memcpy reads the eight bytes without needing alignment, and the mask tests the high bit
        // of each.
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) return true;
    }
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80) return true;
    return false;
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i] and its code point; 0 when there is none.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return cp = b, 1;
    std::size_t n;
    char32_t min;
    // Lead bytes C0, C1 and F5 and above can only begin overlong or out-of-range sequences, so
    // they are refused at once.
    if (b >= 0xC2 && b <= 0xDF)
        n = 2, cp = b & 0x1F, min = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3, cp = b & 0x0F, min = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4, cp = b & 0x07, min = 0x10000;
    else
        return 0;
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // For example, C3 A9 decodes to 0xE9 with n 2, while E0 80 80 yields 0, which is below min
    // 0x800 and so is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        const std::size_t n = sequenceAt(text, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

Letter firstLetter(std::string_view text, TextEncoding e) {
    if (text.empty()) return {0, 0};
    const unsigned char b = static_cast<unsigned char>(text[0]);
    if (e == TextEncoding::Utf8 && b >= 0x80) {
        char32_t cp;
        if (const std::size_t n = sequenceAt(text, 0, cp)) return {cp, n};
    }
    // For cp1250, ASCII, or a malformed UTF-8 start, the first byte is one letter with its own
    // value.
    return {b, 1};
}

std::optional<std::string> convert(std::string_view text, TextEncoding from, TextEncoding to, char32_t* bad) {
    if (from == to || !hasHighBytes(text)) return std::string(text);
    std::string out;
    // A quarter extra is reserved because each cp1250 high byte grows to two or three UTF-8 bytes.
    out.reserve(text.size() + text.size() / 4);
    auto refuse = [bad](char32_t cp) {
        if (bad) *bad = cp;
        return std::nullopt;
    };
    if (from == TextEncoding::Cp1250) {
        for (const char ch : text) {
            const char32_t cp = cp1250::toUnicode(static_cast<unsigned char>(ch));
            // A mapping to 0xFFFD means the byte has no character, and the caller learns of it
            // through bad.
            if (cp == 0xFFFD) return refuse(cp);
            appendUtf8(out, cp);
        }
        return out;
    }
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t n = sequenceAt(text, i, cp);
        // A malformed sequence is reported as 0xFFFD.
        if (n == 0) return refuse(0xFFFD);
        const char byte = cp1250::fromUnicode(cp);
        // A '?' returned for any code point other than '?' itself means cp1250 has no byte for it,
        // and that code point is reported.
        if (byte == '?' && cp != U'?') return refuse(cp);
        out += byte;
        i += n;
    }
    return out;
}

}  // namespace encoding
