#include "io/ReadBackCheck.h"

#include "core/Messages.h"
#include "io/LineText.h"

namespace {

constexpr std::size_t kWholeLine = std::size_t(1) << 20;  // longer first lines are looked at piece by piece

// An info line the reader would act on: "KNN" followed by counts of rows and columns (without them the
// reader keeps the settings it starts from), "FSM" (which sets the marks of its layout), or "INF" followed
// by "space='".
bool readAsInfoLine(std::string_view line) {
    if (line.find(txt::kInfoKnn) != std::string_view::npos) {
        const std::vector<float> n = mString::toNumbers(line, 3);
        return n.size() == 3 && n[1] >= 1.0f && n[2] >= 1.0f;
    }
    if (line.find(txt::kInfoFsm) != std::string_view::npos) return true;
    const std::size_t inf = line.find(txt::kInfoInf);
    return inf != std::string_view::npos && line.find(txt::kInfoSpace, inf) != std::string_view::npos;
}

bool namesInfoWord(std::string_view piece) {
    for (const std::string* word : {&txt::kInfoKnn, &txt::kInfoFsm, &txt::kInfoInf})
        if (piece.find(*word) != std::string_view::npos) return true;
    return false;
}

std::string cellPlace(int row, int col) {
    return txt::kReadBackCellRow + std::to_string(row + 1) + txt::kReadBackCellColumn +
           std::to_string(col + 1);
}

}  // namespace

ReadBackCheck::ReadBackCheck(const mDane& table) {
    if (!table.hasData()) return;
    const std::string_view start = table.format.vecStart.view(), stop = table.format.vecStop.view();
    bool marksRead = true;
    if (!table.option.writeHeader) {
        // The reader starts from the settings of a new table.
        const mFormat defaults;
        const FirstLine first = lookAtFirstLine(table, defaults.vecStart.view());
        const bool marks = first.star ? start == defaults.vecStart.view() && stop == defaults.vecStop.view()
                                      : start.empty() && stop.empty();
        if (first.info || !marks || !separatorFound(table, first, defaults.separator.view())) {
            // The info line names the separator and both marks, or neither (a file with both marks is then
            // cut at them, one without marks at the separator the reader finds); a comment mark hides it
            // from the reader of a file without marks.
            infoLineNeeded = table.option.formatType == FormatType::User &&
                             !table.format.comment.view().empty() && start.empty() == stop.empty() &&
                             (!start.empty() || separatorFound(table, first, table.format.separator.view()));
            if (!infoLineNeeded) warnings.push_back(txt::kReadBackHeaderless);
            marksRead = infoLineNeeded;
        }
    }
    if (marksRead && !start.empty() && !stop.empty()) findStopMarkInCells(table);
}

ReadBackCheck::ReadBackCheck(const mDane& block, int firstRow) : firstRow_(firstRow) {
    if (!block.hasData()) return;
    if (!block.format.vecStart.view().empty() && !block.format.vecStop.view().empty())
        findStopMarkInCells(block);
}

// The reader takes the most frequent of ",", a blank, a tab, ";" and its format's separator in the first
// line (earlier ones win ties); a line without any is one column.
bool ReadBackCheck::separatorFound(const mDane& table, const FirstLine& first,
                                   std::string_view formatSeparator) {
    const std::string_view own = table.format.separator.view();
    // How often the format's separator stands in the line: the table's own, or one of the others.
    std::size_t fifth = formatSeparator == own ? first.counts[kCandidates - 1] : 0;
    for (std::size_t k = 0; k + 1 < kCandidates && formatSeparator != own; ++k)
        if (formatSeparator == kSeparators[k]) fifth = first.counts[k];
    std::size_t best = 0;
    std::string_view chosen;
    for (std::size_t k = 0; k < kCandidates; ++k) {
        const std::size_t n = k + 1 < kCandidates ? first.counts[k] : fifth;
        if (n > best) best = n, chosen = k + 1 < kCandidates ? kSeparators[k] : formatSeparator;
    }
    return table.cols() == 1 ? best == 0 : best > 0 && chosen == own;
}

ReadBackCheck::FirstLine ReadBackCheck::lookAtFirstLine(const mDane& table, std::string_view defaultStart) {
    const mFormat& f = table.format;
    const std::string_view separator = f.separator.view();
    const std::string label = std::string(separator) + std::string(table.option.labelPrefix.view()) + "0";
    char room[decimal::kLongestText];  // a number's text, looked at before the next is made
    // Hands the pieces of the first line to put, in order.
    auto pieces = [&](const auto& put) {
        if (table.option.labelPos == LabelPosition::Before) put(label), put(separator);
        put(f.vecStart.view());
        for (int c = 0; c < table.cols(); ++c) {
            if (c > 0) put(separator);
            put(table.column(c).text(0, room));
        }
        put(f.vecStop.view());
        if (table.option.labelPos == LabelPosition::After) put(label);
    };
    FirstLine first;
    auto count = [&](std::string_view text) {
        for (std::size_t k = 0; k + 1 < kCandidates; ++k)
            first.counts[k] += linetext::countOf(text, kSeparators[k]);
        first.counts[kCandidates - 1] += linetext::countOf(text, separator);
    };
    std::size_t length = 0;
    bool named = false;
    pieces([&](std::string_view p) {
        length += p.size();
        first.star =
            first.star || p.find(defaultStart) != std::string_view::npos;  // the mark is one character
        named = named || namesInfoWord(p);
    });
    if (length > kWholeLine) {
        // So long a line is looked at piece by piece: words and separators running across pieces are not
        // counted.
        first.info = named;
        pieces(count);
        return first;
    }
    std::string line;
    line.reserve(length);
    pieces([&](std::string_view p) { line += p; });
    first.info = readAsInfoLine(line);
    count(line);
    return first;
}

// Dictionary columns are looked at through their distinct texts; a text no cell holds any more is passed
// over.
void ReadBackCheck::findStopMarkInCells(const mDane& table) {
    const std::string_view stop = table.format.vecStop.view();
    auto found = [&](int row, int col) {
        warnings.push_back(cellPlace(firstRow_ + row, col) + txt::kReadBackStopMark + std::string(stop) +
                           txt::kReadBackStopMarkTail);
    };
    char room[decimal::kLongestText];
    for (int c = 0; c < table.cols(); ++c) {
        const Column& col = table.column(c);
        if (!col.isDictionary()) {
            for (std::size_t r = 0; r < col.size(); ++r)
                if (col.text(r, room).find(stop) != std::string_view::npos) return found(int(r), c);
            continue;
        }
        for (std::uint32_t id = 0; id < col.poolSize(); ++id) {
            if (col.pool(id).find(stop) == std::string_view::npos) continue;
            for (std::size_t r = 0; r < col.size(); ++r)
                if (col.id(r) == id) return found(int(r), c);
        }
    }
}
