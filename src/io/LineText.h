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

// The first occurrence of the (non-empty) separator at or after `from` in the text made of `text` followed
// by `tail` (empty, or the separator itself), where an occurrence may run from the end of `text` into
// `tail`; npos when there is none.
std::size_t findJoined(std::string_view text, std::string_view tail, std::string_view separator,
                       std::size_t from);

// Calls f(field) for the fields of a vector text with the separator appended, cut at each separator from
// the start (so a text ending with a separator gives an empty last field), as the mark reader cuts them;
// stops when f returns false. The fields are views into the text: nothing is copied.
template <typename F>
void forEachAppendedField(std::string_view text, std::string_view separator, F&& f) {
    if (separator.size() == 1) {
        // One byte: the separator appended ends the last field.
        for (std::size_t from = 0;;) {
            const std::size_t at = text.find(separator[0], from);
            if (at == npos) {
                f(text.substr(from));
                return;
            }
            if (!f(text.substr(from, at - from))) return;
            from = at + 1;
        }
    }
    for (std::size_t from = 0;;) {
        const std::size_t at = findJoined(text, separator, separator, from);
        if (at == npos || !f(text.substr(from, at - from))) return;
        from = at + separator.size();
    }
}

// Calls f(field) for the texts between consecutive separators of the normalised vector text (see
// normalize) after `passes` collapsing passes; stops when f returns false. For a separator of one byte, or
// without collapsing, the fields are views into the text; otherwise the normalised text is built in
// scratch first.
template <typename F>
void forEachNormalizedField(std::string_view text, std::string_view separator, int passes,
                            std::string& scratch, F&& f);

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

namespace detail {

// Separators left of a run of `count` after `passes` collapsing passes (each halves a run, rounding up).
inline std::size_t collapsedRun(std::size_t count, int passes) {
    if (passes >= 63) return count > 0 ? 1 : 0;
    const std::size_t step = std::size_t(1) << passes;
    return (count + step - 1) / step;
}

// The one-byte case: the normalised text is runs of separators around texts. A run of k separators gives
// collapsedRun(k) - 1 empty fields; the texts between runs are fields of their own. A separator put in
// front or after (when the text does not begin or end with one) makes a run of one.
template <typename F>
void forEachFieldOfRuns(std::string_view text, char sep, int passes, F&& f) {
    if (text.empty()) return;
    auto runAt = [&](std::size_t i) {
        std::size_t j = i;
        while (j < text.size() && text[j] == sep) ++j;
        return j - i;
    };
    auto empties = [&](std::size_t run) {
        for (std::size_t n = collapsedRun(run, passes); n > 1; --n)
            if (!f(std::string_view())) return false;
        return true;
    };
    const std::size_t leading = runAt(0);
    if (!empties(leading == 0 ? 1 : leading) || leading == text.size()) return;
    for (std::size_t i = leading;;) {
        const std::size_t stop = text.find(sep, i);
        const std::size_t end = stop == npos ? text.size() : stop;
        if (!f(text.substr(i, end - i)) || stop == npos) return;
        const std::size_t run = runAt(stop);
        if (!empties(run)) return;
        i = stop + run;
        if (i == text.size()) return;
    }
}

}  // namespace detail

template <typename F>
void forEachNormalizedField(std::string_view text, std::string_view separator, int passes,
                            std::string& scratch, F&& f) {
    if (separator.size() == 1) return detail::forEachFieldOfRuns(text, separator[0], passes, f);
    if (passes > 0) {
        normalize(scratch, text, separator, passes);
        forEachBetween(scratch, separator, [&](std::size_t, std::string_view field) { return f(field); });
        return;
    }
    // The normalised text is [separator] text [separator]: its first separator is the one put in front, or
    // the one the text begins with.
    const bool front = !text.starts_with(separator);
    std::string_view tail = separator;
    if (text.size() >= separator.size()) {
        if (text.ends_with(separator)) tail = std::string_view();
    } else if (front) {
        // separator + text is shorter than two separators: whether it ends with one, it tells itself.
        scratch.assign(separator);
        scratch.append(text);
        if (std::string_view(scratch).ends_with(separator)) tail = std::string_view();
    }
    for (std::size_t from = front ? 0 : separator.size();;) {
        const std::size_t at = findJoined(text, tail, separator, from);
        if (at == npos || !f(text.substr(from, at - from))) return;
        from = at + separator.size();
    }
}

}  // namespace linetext
