/*
 * Implements the line tests and separator handling declared in the header: sorting a line into
 * comment, end or data, counting a pattern, collapsing doubled separators, wrapping a vector in
 * separators, and finding a separator that may run from the text into a following tail.
 */
#include "io/LineText.h"

#include "core/Messages.h"

namespace linetext {

// Comment marks are tested first, so a line holding both a comment mark and an end mark is a
// comment.
LineKind lineKind(std::string_view line, const mFormat& format) {
    if (startsWithin(line, txt::kCommentDefault) || startsWithin(line, txt::kCommentHash) ||
        startsWithin(line, format.comment.view()))
        return LineKind::Comment;
    if (startsWithin(line, txt::kEndMarkDefault) || startsWithin(line, format.endMark.view()))
        return LineKind::End;
    return LineKind::Data;
}

std::size_t countOf(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return 0;
    std::size_t n = 0;
    // Each search resumes past the previous match, so "aaaa" holds "aa" twice, not three times.
    for (std::size_t at = text.find(pattern); at != npos; at = text.find(pattern, at + pattern.size())) ++n;
    return n;
}

void collapse(std::string& text, std::string_view separator, int passes) {
    if (separator.empty()) return;
    const std::string twice = std::string(separator) + std::string(separator);
    std::string out;
    // Each pass halves every run, rounding up: with ",", five commas become three after one pass
    // and two after a second.
    for (int pass = 0; pass < passes; ++pass) {
        std::size_t at = text.find(twice);
        if (at == npos) return;  // further passes change nothing
        out.clear();
        std::size_t from = 0;
        for (; at != npos; at = text.find(twice, from)) {
            out.append(text, from, at - from);
            out.append(separator);
            from = at + twice.size();
        }
        out.append(text, from, npos);
        text.swap(out);
    }
}

void normalize(std::string& out, std::string_view vector, std::string_view separator, int passes) {
    out.clear();
    if (!vector.starts_with(separator)) out.append(separator);
    out.append(vector);
    if (!std::string_view(out).ends_with(separator)) out.append(separator);
    if (passes > 0) collapse(out, separator, passes);
}

std::size_t findJoined(std::string_view text, std::string_view tail, std::string_view separator,
                       std::size_t from) {
    if (from > text.size()) return npos;
    const std::size_t inside = text.find(separator, from);
    if (inside != npos || tail.empty()) return inside;
    // Occurrences that begin in the last bytes of the text and end in the tail; the tail itself is one.
    const std::size_t first = text.size() + 1 > separator.size() ? text.size() + 1 - separator.size() : 0;
    for (std::size_t at = std::max(from, first); at <= text.size(); ++at) {
        bool same = true;
        for (std::size_t k = 0; k < separator.size() && same; ++k) {
            const std::size_t i = at + k;
            same = (i < text.size() ? text[i] : tail[i - text.size()]) == separator[k];
        }
        if (same) return at;
    }
    return npos;
}

}  // namespace linetext
