/*
 * Writes and reads tab-separated clipboard blocks with spreadsheet-style quoting. appendTabCell
 * quotes a cell only when needsQuotes finds a leading quote or a TAB, CR or LF. parseTabBlock
 * splits the text into lines of cells and tries quotedCell on each cell that opens with a quote;
 * when that fails, it reads the cell raw. It then pads the lines into a rectangle.
 */
#include "core/TabBlock.h"

#include <algorithm>

namespace {

bool needsQuotes(std::string_view cell) {
    // A quote that is inside the cell but not leading is written raw, and an empty cell is never
    // quoted.
    return !cell.empty() && (cell.front() == '"' || cell.find_first_of("\t\r\n") != std::string_view::npos);
}

bool endsCell(std::string_view text, std::size_t at) {
    return at == text.size() || text[at] == '\t' || text[at] == '\r' || text[at] == '\n';
}

// A quoted cell from text[at] (a quote): its text and the position after its closing quote; false when
// no closing quote followed by a cell's end comes.
bool quotedCell(std::string_view text, std::size_t at, std::string& cell, std::size_t& after) {
    std::string out;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            out += '"';
            ++i;
        } else if (endsCell(text, i + 1)) {
            cell = std::move(out);
            after = i + 1;
            return true;
        } else {
            return false;
        }
    }
    return false;
}

}  // namespace

void appendTabCell(std::string& out, std::string_view cell) {
    if (!needsQuotes(cell)) {
        out += cell;
        return;
    }
    // Each quote is doubled inside the quotes, so a cell holding "x becomes """x".
    out += '"';
    for (const char ch : cell) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

TabBlock parseTabBlock(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t at = 0;
    // Because of this loop condition, a final line end starts no extra row, and empty text gives 0
    // rows and 0 cols.
    while (at < text.size()) {
        std::vector<std::string>& line = lines.emplace_back();
        for (;;) {
            std::string cell;
            std::size_t after = at;
            if (at < text.size() && text[at] == '"' && quotedCell(text, at, cell, after)) {
                at = after;
            } else {
                const std::size_t end = text.find_first_of("\t\r\n", at);
                after = end == std::string_view::npos ? text.size() : end;
                cell.assign(text.substr(at, after - at));
                at = after;
            }
            line.push_back(std::move(cell));
            if (at < text.size() && text[at] == '\t') {
                ++at;
                continue;
            }
            break;
        }
        // The line's end: CR LF, LF or CR.
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    TabBlock block;
    block.rows = int(lines.size());
    for (const auto& line : lines) block.cols = std::max(block.cols, int(line.size()));
    // Resizing fills every cell with an empty string, and those empty cells pad the shorter lines.
    block.cells.resize(std::size_t(block.rows) * std::size_t(block.cols));
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            block.cells[r * std::size_t(block.cols) + c] = std::move(lines[r][c]);
    return block;
}
