/*
 * Computes the status-bar figures of a selected block by reading each cell once, column by column,
 * and counting only texts that cellNumber turns into a number. A cell edited since the snapshot is
 * read through the ShownTable, and any other cell straight from its snapshot column. For a coded
 * column with fewer texts than the block has rows, each text is parsed once and every cell looks
 * up its entry's number. The cancel flag is polled before each column, so a stopped summary still
 * holds the figures of the columns finished before it.
 */
#include "view/SelectionSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/CellNumber.h"

namespace {

// NaN marks a text that holds no number, so add() can skip it without a separate flag.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

double numberOf(std::string_view text) {
    const auto number = cellNumber(text);
    return number ? *number : kNoNumber;
}

void add(SelectionFigures& f, double value) {
    if (std::isnan(value)) return;
    // The first number seeds both min and max, so the zero defaults never take part; values 5 then
    // 3 give min 3 and max 5, not min 0.
    if (f.numbers == 0) f.min = f.max = value;
    f.min = std::min(f.min, value);
    f.max = std::max(f.max, value);
    f.sum += value;
    ++f.numbers;
}

// The rows of a shown block that show an edited cell of snapshot column c, as a mark per snapshot row; empty
// when none.
std::vector<char> editedRows(const ShownTable& shown, int c) {
    std::vector<char> marks;
    for (const auto& [key, text] : shown.edited()) {
        if (ShownTable::colOf(key) != c) continue;
        // The marks are allocated only once the column has an edit, sized to the snapshot's rows
        // because rowOf gives a snapshot row, not a shown position.
        if (marks.empty()) marks.assign(std::size_t(shown.rows()), 0);
        marks[std::size_t(ShownTable::rowOf(key))] = 1;
    }
    return marks;
}

}  // namespace

SelectionFigures summarizeSelection(const ShownTable& shown, int row, int col, int rows, int cols,
                                    const std::atomic<bool>* cancel) {
    SelectionFigures f;
    // The block is clipped to the table: row -2 with rows 5 on a 10-row table gives top 0 and
    // bottom 3.
    const int top = std::max(row, 0), left = std::max(col, 0);
    const int bottom = std::min(row + rows, shown.rows()), right = std::min(col + cols, shown.cols());
    // A block lying wholly outside the table returns zero figures, with rows and cols left at 0.
    if (bottom <= top || right <= left) return f;
    f.rows = bottom - top, f.cols = right - left;
    const GridSnapshot& snapshot = *shown.snapshot();
    for (int c = left; c < right; ++c) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            f.cancelled = true;
            return f;
        }
        const int sc = shown.snapshotCol(c);
        const SnapshotColumn& column = snapshot.column(sc);
        // Edits are keyed by snapshot column, so the shown column is mapped to its snapshot column
        // first.
        const std::vector<char> edited = editedRows(shown, sc);
        // A column of codes: each of its texts read once, when the block has more rows than it has texts.
        std::vector<double> numbers;
        // With 3 entries and a 1000-row block, this makes 3 parses instead of 1000; when entries
        // are not fewer than rows, parsing every cell costs no more.
        if (column.coded() && column.entries() < std::size_t(f.rows)) {
            numbers.resize(column.entries());
            for (std::size_t e = 0; e < numbers.size(); ++e) numbers[e] = numberOf(column.entryText(e));
        }
        for (int r = top; r < bottom; ++r) {
            const auto sr = std::size_t(shown.snapshotRow(r));
            // Edited marks are checked first because an edit overrides the snapshot's text.
            if (!edited.empty() && edited[sr])
                add(f, numberOf(shown.text(r, c)));
            else
                add(f, numbers.empty() ? numberOf(column.text(sr)) : numbers[column.entry(sr)]);
        }
    }
    return f;
}
