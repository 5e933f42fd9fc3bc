// The editing operations of a dataset: replace, paste, delete and the copy text.
#include <algorithm>
#include <vector>

#include "dataset/mApp.h"

namespace {

// The cells of one line: each TAB ends a cell; text after the last TAB (a spreadsheet's last cell) is a
// cell too, so a line ended by a TAB has no cell after it.
std::vector<std::string_view> lineCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    if (start < line.size()) cells.push_back(line.substr(start));
    return cells;
}

// The cells of clipboard text, line by line. Lines end with CR LF, or with LF when the text holds no CR LF;
// the last line needs no line end. Empty lines at the end give no rows. Text starting with a line end gives
// no rows.
std::vector<std::vector<std::string_view>> parseClipboard(std::string_view text) {
    std::vector<std::vector<std::string_view>> rows;
    const std::string_view lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    if (text.empty() || text.starts_with(lineEnd)) return rows;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(lineEnd, start), text.size());
        rows.push_back(lineCells(text.substr(start, end - start)));
        start = end + lineEnd.size();
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// The block of the parsed rows: as many columns as the last row has cells; shorter rows leave cells
// never assigned, longer rows lose their extra cells.
mDane clipboardBlock(const std::vector<std::vector<std::string_view>>& rows) {
    if (rows.empty()) return mDane();
    const int width = int(rows.back().size());
    mDane block(int(rows.size()), width);
    if (!block.hasData()) return block;
    for (int r = 0; r < block.rows(); ++r) {
        const auto& cells = rows[std::size_t(r)];
        for (int c = 0; c < width && c < int(cells.size()); ++c) block.setText(r, c, cells[std::size_t(c)]);
    }
    return block;
}

// A 1-based number clamped to the 0-based range 0..count-1.
int clampIndex(int number, int count) {
    return std::clamp(number - 1, 0, std::max(count - 1, 0));
}

}  // namespace

void mApp::replaceText(const mString& what, const mString& with, bool oneColumn, int col) {
    if (table_) table_->replaceText(what, with, oneColumn, col);
}

void mApp::pasteText(std::string_view text, Axis axis, int index) {
    if (!table_) return;
    const mDane block = clipboardBlock(parseClipboard(text));
    if (!block.hasData()) return;
    if (axis == Axis::Rows) return table_->insertRows(index, block);
    const int before = table_->cols();
    table_->insertColumns(index, block);
    shiftForNewColumns(std::min(index, before), table_->cols() - before);
}

// New columns at `at` move the class column and the flags of the columns after them, so that the class
// stays the class and every column keeps its flag; the new columns are symbolic.
void mApp::shiftForNewColumns(int at, int count) {
    if (count <= 0 || at < 0) return;
    if (table_->option.classCol >= at) table_->option.classCol += count;
    if (continuous_) {
        auto& flags = *continuous_;
        flags.insert(flags.begin() + std::ptrdiff_t(std::min(std::size_t(at), flags.size())),
                     std::size_t(count), 0);
    }
}

void mApp::deleteRange(int first, int last, Axis axis) {
    if (!table_ || !table_->hasData()) return;
    if (axis == Axis::Rows) {
        table_->deleteRows(clampIndex(first, table_->rows()), clampIndex(last, table_->rows()));
        return;
    }
    const int a = clampIndex(first, table_->cols()), b = clampIndex(last, table_->cols());
    table_->deleteColumns(a, b);
    if (continuous_) {
        const std::size_t lo = std::size_t(std::min(a, b)), hi = std::size_t(std::max(a, b)) + 1;
        auto& flags = *continuous_;
        if (lo < flags.size())
            flags.erase(flags.begin() + std::ptrdiff_t(lo),
                        flags.begin() + std::ptrdiff_t(std::min(hi, flags.size())));
    }
}

// The clipboard text of Copy, as the clipboard window holds it: one line per table row, every cell followed
// by a TAB and every line ended by CR LF.
std::string mApp::copyText(int first, int last, Axis axis) const {
    std::string out;
    if (!table_ || !table_->hasData()) return out;
    const mDane& t = *table_;
    if (axis == Axis::Columns) {
        const int a = clampIndex(first, t.cols()), b = clampIndex(last, t.cols());
        for (int r = 0; r < t.rows(); ++r) {
            for (int c = std::min(a, b); c <= std::max(a, b); ++c)
                (out += t.column(c).c_str(std::size_t(r))) += '\t';
            out += "\r\n";
        }
        return out;
    }
    const int a = clampIndex(first, t.rows()), b = clampIndex(last, t.rows());
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) (out += t.copyToText(i, true, 1)) += "\r\n";
    return out;
}

void mApp::moveColumn(int from, int to) {
    if (!table_ || !table_->hasData() || from == to) return;
    table_->moveColumn(from, to);
    if (!continuous_ || from < 0 || to < 0 || from >= int(continuous_->size()) ||
        to >= int(continuous_->size()))
        return;
    auto& flags = *continuous_;
    const unsigned char flag = flags[std::size_t(from)];
    flags.erase(flags.begin() + from);
    flags.insert(flags.begin() + to, flag);
}
