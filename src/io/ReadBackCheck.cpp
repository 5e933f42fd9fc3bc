#include "io/ReadBackCheck.h"

#include "core/Messages.h"

namespace {

constexpr std::size_t kWholeLine = std::size_t(1) << 20;  // longer first lines are looked at piece by piece

// An info line the reader would act on: "KNN" or "FSM" followed by counts of rows and columns, or
// "INF" followed by "space='".
bool readAsInfoLine(std::string_view line) {
    auto counted = [](std::string_view text) {
        const std::vector<float> n = mString::toNumbers(text, 3);
        return n.size() == 3 && n[1] >= 1.0f && n[2] >= 1.0f;
    };
    if (line.find(txt::kInfoKnn) != std::string_view::npos) return counted(line);
    if (const std::size_t fsm = line.find(txt::kInfoFsm); fsm != std::string_view::npos)
        return counted(line.substr(fsm));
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
        // The reader starts from the marks of a new table.
        const mFormat defaults;
        bool star = false, info = false;
        lookAtFirstLine(table, defaults.vecStart.view(), star, info);
        const bool recovered =
            !info && (star ? start == defaults.vecStart.view() && stop == defaults.vecStop.view()
                           : start.empty() && stop.empty());
        if (!recovered) {
            // The info line names the separator and both marks, or neither; a comment mark hides it from
            // the reader that reads a file without marks.
            infoLineNeeded = table.option.formatType == FormatType::User &&
                             !table.format.comment.view().empty() && start.empty() == stop.empty();
            if (!infoLineNeeded) warnings.push_back(txt::kReadBackHeaderless);
            marksRead = infoLineNeeded;
        }
    }
    if (marksRead && !start.empty() && !stop.empty()) findStopMarkInCells(table);
}

void ReadBackCheck::lookAtFirstLine(const mDane& table, std::string_view defaultStart, bool& star,
                                    bool& info) const {
    const mFormat& f = table.format;
    const std::string_view separator = f.separator.view();
    const std::string label = std::string(separator) + std::string(table.option.labelPrefix.view()) + "0";
    // Hands the pieces of the first line to put, in order.
    auto pieces = [&](const auto& put) {
        if (table.option.labelPos == LabelPosition::Before) put(label), put(separator);
        put(f.vecStart.view());
        for (int c = 0; c < table.cols(); ++c) {
            if (c > 0) put(separator);
            put(table.text(0, c));
        }
        put(f.vecStop.view());
        if (table.option.labelPos == LabelPosition::After) put(label);
    };
    std::size_t length = 0;
    bool named = false;
    pieces([&](std::string_view p) {
        length += p.size();
        star = star || p.find(defaultStart) != std::string_view::npos;  // the mark is one character
        named = named || namesInfoWord(p);
    });
    if (length > kWholeLine) {
        info = named;  // words that might run across pieces are not looked for in so long a line
        return;
    }
    std::string line;
    line.reserve(length);
    pieces([&](std::string_view p) { line += p; });
    info = readAsInfoLine(line);
}

// Dictionary columns are looked at through their distinct texts; a text no cell holds any more is passed
// over.
void ReadBackCheck::findStopMarkInCells(const mDane& table) {
    const std::string_view stop = table.format.vecStop.view();
    auto found = [&](int row, int col) {
        warnings.push_back(cellPlace(row, col) + txt::kReadBackStopMark + std::string(stop) +
                           txt::kReadBackStopMarkTail);
    };
    for (int c = 0; c < table.cols(); ++c) {
        const Column& col = table.column(c);
        if (!col.isDictionary()) {
            for (std::size_t r = 0; r < col.size(); ++r)
                if (col.text(r).find(stop) != std::string_view::npos) return found(int(r), c);
            continue;
        }
        for (std::uint32_t id = 0; id < col.poolSize(); ++id) {
            if (col.pool(id).find(stop) == std::string_view::npos) continue;
            for (std::size_t r = 0; r < col.size(); ++r)
                if (col.id(r) == id) return found(int(r), c);
        }
    }
}
