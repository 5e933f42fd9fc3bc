/*
 * Decides line by line which lines are data, then learns from the first data line the separator,
 * the passes that collapse doubled separators, and the column count. Later lines are split into
 * cells with that same separator and those same passes. DataLines only counts empty lines and
 * watches for end lines. GenericLines writes the marks it clears into the shared format, so learn
 * or learnNothing must run before forEachCell.
 */
#include "io/GenericLines.h"

#include <algorithm>

using linetext::findMark;
using linetext::LineKind;
using linetext::npos;

DataLines::Verdict DataLines::next(std::string_view line) {
    if (endReached_ || empty_ == 4) return Verdict::End;
    // The empty-line count is never reset, so the fourth empty line since the start ends the data
    // even when data lines came between the empty ones.
    if (line.empty()) return ++empty_ == 4 ? Verdict::End : Verdict::PassedOver;
    const LineKind kind = linetext::lineKind(line, format_);
    // The end line itself is passed over; only the call after it returns End, and so does every
    // call after that.
    if (kind == LineKind::End) endReached_ = true;
    return kind == LineKind::Data ? Verdict::Data : Verdict::PassedOver;
}

void GenericLines::learn(std::string_view first) {
    detectSeparator(first);
    cols_ = countColumns(first, true);
}

void GenericLines::learnNothing() {
    detectSeparator({});
    cols_ = countColumns({}, false);
}

// The most frequent of ",", a blank, a tab, ";" and the format's separator (earlier ones win ties), or the
// separator that the info line named; doubled separators are collapsed in as many passes as the first
// data line needs.
void GenericLines::detectSeparator(std::string_view first) {
    // A named separator is taken even when the first line never holds it; its count then only
    // decides whether countColumns splits the line at all.
    if (separatorNamed_ && !format_.separator.view().empty()) {
        separator_ = std::string(format_.separator.view());
        separatorCount_ = linetext::countOf(first, separator_);
        countPasses(first);
        return;
    }
    // Earlier candidates win ties and the format's separator comes last. For example, "a;b;c d"
    // counts a blank once and ";" twice, so ";" is chosen. With no candidate present the count
    // stays 0 and "," is kept.
    const std::string_view candidates[] = {",", " ", "\t", ";", format_.separator.view()};
    std::string_view chosen = candidates[0];
    separatorCount_ = 0;
    for (std::string_view candidate : candidates) {
        const std::size_t n = linetext::countOf(first, candidate);
        if (n > separatorCount_) chosen = candidate, separatorCount_ = n;
    }
    separator_ = std::string(chosen);
    countPasses(first);
}

void GenericLines::countPasses(std::string_view first) {
    passes_ = 0;
    if (separator_.size() == 1) {
        // Each pass halves every run of separators (rounding up) until none is doubled.
        std::size_t longest = 0;
        for (std::size_t at = first.find(separator_[0]); at != npos;) {
            const std::size_t end = std::min(first.find_first_not_of(separator_[0], at), first.size());
            longest = std::max(longest, end - at);
            at = first.find(separator_[0], end);
        }
        while ((std::size_t(1) << passes_) < longest) ++passes_;
        return;
    }
    std::string twice = separator_;
    twice += separator_;
    // A longer separator is collapsed on a copy until no doubled one is left, one pass per
    // collapse; the line itself is never changed.
    if (linetext::countOf(first, twice) == 0) return;
    std::string copy(first);
    while (copy.find(twice) != npos) {
        linetext::collapse(copy, separator_, 1);
        ++passes_;
    }
}

int GenericLines::countColumns(std::string_view first, bool haveLine) {
    // Only a real first line may clear the marks. When its start mark is not found, the stop mark
    // becomes "Etykieta" if the line holds that word, and empty otherwise.
    if (haveLine && findMark(first, format_.vecStart.view()) == npos) {
        format_.vecStart = mString("");
        format_.endMark = mString("");
        format_.vecStop = mString(first.find(txt::kLabelWord) != npos ? txt::kLabelWord : "");
    }
    // A first line without the separator means one column, and no splitting is done.
    if (separatorCount_ == 0) return 1;
    int fields = 0;
    linetext::forEachNormalizedField(vectorText(first), separator_, passes_, scratch_, [&](std::string_view) {
        ++fields;
        return true;
    });
    return fields;
}

std::string_view GenericLines::vectorText(std::string_view line) const {
    const std::string_view start = format_.vecStart.view();
    const std::size_t s = findMark(line, start);
    if (s != npos) {
        const std::size_t from = s + start.size();
        const std::size_t e = findMark(line, format_.vecStop.view(), from);
        return line.substr(from, e == npos ? npos : e - from);
    }
    // A label before the values (after an optional separator) is not part of the vector.
    std::size_t from = line.starts_with(separator_) ? separator_.size() : 0;
    if (line.substr(from).starts_with(txt::kLabelWord)) {
        const std::size_t afterLabel = line.find(separator_, from + txt::kLabelWord.size());
        from = afterLabel == npos ? line.size() : afterLabel;
    } else {
        // Without a leading label, an optional leading separator stays in the vector text.
        from = 0;
    }
    // A label after the values cuts the vector there.
    const std::size_t e = line.find(txt::kLabelWord, from);
    return line.substr(from, e == npos ? npos : e - from);
}
