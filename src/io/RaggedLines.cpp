/*
 * Sorts each vector's line into a short, at-width or long tally as it arrives. When a wider vector
 * appears, the width grows and the earlier at-width lines fold into the short tally, so each short
 * count is judged against the final width. Each tally keeps a count and its first kShown line
 * numbers, and warning() puts the short and long tallies into one message.
 */
#include "io/RaggedLines.h"

#include <algorithm>

#include "core/Messages.h"

void RaggedLines::Lines::add(std::int64_t line) {
    ++count;
    if (first.size() < kShown) first.push_back(line);
}

void RaggedLines::Lines::merge(const Lines& other) {
    count += other.count;
    std::vector<std::int64_t> both;
    // Both lists are ascending, so the merge keeps the smallest line numbers: for example, {2,5,9}
    // and {3,4,7} with kShown 5 give {2,3,4,5,7}.
    std::merge(first.begin(), first.end(), other.first.begin(), other.first.end(), std::back_inserter(both));
    if (both.size() > kShown) both.resize(kShown);
    first = std::move(both);
}

// "1 (wiersz 2)", "7 (wiersze 2, 5, 8, 9, 11, …)".
std::string RaggedLines::Lines::describe() const {
    std::string text = std::to_string(count) + (count == 1 ? txt::kRaggedLine : txt::kRaggedLines);
    for (std::size_t i = 0; i < first.size(); ++i) text += (i ? ", " : "") + std::to_string(first[i]);
    if (count > std::int64_t(first.size())) text += txt::kRaggedMore;
    return text + ")";
}

void RaggedLines::add(std::int64_t line, int fields) {
    if (fields > limit_) {
        long_.add(line);
        // A long vector is counted as long, then capped so that it also sets the width as a vector
        // at the limit.
        fields = limit_;
    }
    if (fields > width_) {
        // The lines at the old width now fall short: for example, at width 3, a 5-field vector
        // moves the 3-field lines into short_.
        short_.merge(atWidth_);
        atWidth_ = Lines();
        width_ = fields;
    }
    if (fields == width_)
        atWidth_.add(line);
    else
        short_.add(line);
}

void RaggedLines::merge(const RaggedLines& later) {
    short_.merge(later.short_);
    atWidth_.merge(later.atWidth_);
    long_.merge(later.long_);
}

std::optional<std::string> RaggedLines::warning(std::string_view fileName,
                                                std::string_view missingMark) const {
    if (short_.count == 0 && long_.count == 0) return std::nullopt;
    std::string text = txt::kRaggedHead + std::string(fileName) + txt::kRaggedWidth + std::to_string(width_) +
                       txt::kRaggedWidthTail;
    if (short_.count > 0) text += txt::kRaggedShort + short_.describe();
    if (long_.count > 0)
        text += (short_.count > 0 ? "; " + txt::kRaggedLong : txt::kRaggedLongFirst) + long_.describe();
    text += ".";
    if (short_.count > 0) text += txt::kRaggedPadded + std::string(missingMark) + "\".";
    if (long_.count > 0) text += txt::kRaggedDropped;
    return text;
}
