#pragma once
// Small text rules shared by the readers: mark searches, the comment and end test, the normalised vector
// text and its fields.
#include <string>
#include <string_view>

#include "core/mStruct.h"

namespace linetext {

constexpr std::size_t npos = std::string_view::npos;

// An empty mark never matches.
inline std::size_t findMark(std::string_view line, std::string_view mark, std::size_t from = 0) {
    if (mark.empty() || from > line.size()) return npos;
    return line.find(mark, from);
}

// As findMark, but only when the mark is shorter than the line.
inline std::size_t findShorter(std::string_view line, std::string_view mark, std::size_t from = 0) {
    return mark.size() < line.size() ? findMark(line, mark, from) : npos;
}

// True when the (non-empty) mark starts within the first `within` characters of the line.
inline bool startsWithin(std::string_view line, std::string_view mark, std::size_t within = 11) {
    if (mark.empty()) return false;
    return line.substr(0, within - 1 + mark.size()).find(mark) != npos;
}

enum class LineKind { Data, Comment, End };

// A comment holds "//", "#" or the comment mark, an end line "%*" or the end mark, starting within
// its first 11 characters.
LineKind lineKind(std::string_view line, const mFormat& format);

// Number of non-overlapping occurrences of a non-empty pattern.
std::size_t countOf(std::string_view text, std::string_view pattern);

// Replaces every doubled separator by a single one, `passes` times over.
void collapse(std::string& text, std::string_view separator, int passes);

// The vector text with a separator put in front and after it when missing, doubled separators collapsed.
void normalize(std::string& out, std::string_view vector, std::string_view separator, int passes);

// Calls f(k, text) for the text between occurrence k and k + 1 of the separator; stops when f returns
// false. Nothing for an empty separator.
template <typename F>
void forEachBetween(std::string_view text, std::string_view separator, F&& f) {
    if (separator.empty()) return;
    std::size_t at = text.find(separator);
    for (std::size_t k = 0; at != npos; ++k) {
        const std::size_t from = at + separator.size();
        const std::size_t next = text.find(separator, from);
        if (next == npos || !f(k, text.substr(from, next - from))) return;
        at = next;
    }
}

}  // namespace linetext
