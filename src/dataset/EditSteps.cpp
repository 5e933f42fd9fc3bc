/*
 * Turns each editing command into an undoable ChangeStep with a Replay that lets the batch tool
 * repeat it. Each step makes a ChangeRecorder over the affected cell, rows or columns before the
 * change, applies the change through mApp or mDane, then finishes the recorder into a named step.
 * withReplay attaches the batch command, or Replay::none with a reason when the batch form cannot
 * express the edit. A null result means the command changed nothing.
 */
#include "dataset/EditSteps.h"

#include <algorithm>

#include "dataset/Operations.h"
#include "dataset/Replay.h"

namespace {

bool holds(const Column& col, const mString& what) {
    // A bad search text never matches, and a search text with no text matches any unassigned cell.
    if (what.isBad()) return false;
    if (!what.hasText()) {
        for (std::size_t r = 0; r < col.size(); ++r)
            if (!col.assigned(r)) return true;
        return false;
    }
    const std::string_view text = what.view();
    if (col.isDictionary()) {
        // A dictionary keeps each text once: look for its id among the cells.
        for (std::uint32_t id = 0; id < col.poolSize(); ++id) {
            if (col.pool(id) != text) continue;
            for (std::size_t r = 0; r < col.size(); ++r)
                if (col.id(r) == id) return true;
            // The text is in the pool but no cell uses its id, so the column does not hold it.
            return false;
        }
        return false;
    }
    for (std::size_t r = 0; r < col.size(); ++r)
        if (col.assigned(r) && col.text(r) == text) return true;
    return false;
}

// The cells of column c that replaceText takes for what.
int cellsEqual(const mDane& t, int c, const mString& what) {
    int n = 0;
    // Unassigned cells compare as an empty mString, so a search with no text counts them.
    for (int r = 0; r < t.rows(); ++r) n += (t.assigned(r, c) ? mString(t.text(r, c)) : mString()) == what;
    return n;
}

// The tool's replace takes whole texts (an empty one too), a column counted from 1.
Replay replaceReplay(const mDane& t, const mString& what, const mString& with, bool oneColumn, int col) {
    // The batch form cannot carry an empty text, so such a replace is not replayable.
    if (!what.hasText() || !with.hasText()) return Replay::none("zamiana komórek bez tekstu");
    Replay r{batchCommand(Operation::Replace), {"--what", what.str(), "--with", with.str()}};
    if (oneColumn) {
        r.arguments.push_back("--column");
        // An out-of-range column falls back to the first one, as columnsHolding does: col -1 is
        // written as "--column 1".
        r.arguments.push_back(replay::number((col < 0 || col >= t.cols() ? 0 : col) + 1));
    }
    return r;
}

}  // namespace

Replay standardizeReplay(const StandardizeSettings& s) {
    const char* scope = s.scope == StandardizeScope::All          ? "all"
                        : s.scope == StandardizeScope::Continuous ? "continuous"
                                                                  : "column";
    return {batchCommand(Operation::Standardize),
            {"--method", s.method == StandardizeMethod::DivideByMax ? "max" : "radius", "--k",
             replay::real(s.k), "--scope", scope, "--column", replay::number(s.columnNumber)}};
}

std::unique_ptr<ChangeStep> cellStep(mApp& doc, int row, int col, const std::string& text) {
    ChangeRecorder before = ChangeRecorder::cell(doc, row, col);
    mDane& t = *doc.getTable();
    // The recorder made above is dropped when the cell already holds the text.
    if (t.textCopy(row, col) == text) return nullptr;  // the text as it stood
    t.setCell(row, col, text);
    // The tool's cell edit stores "Brak danej" for an empty text, as the desktop's does before it gets here.
    Replay replay =
        text.empty()
            ? Replay::none("pusty tekst komórki")
            : Replay{batchCommand(Operation::CellEdit),
                     {"--row", replay::number(row + 1), "--column", replay::number(col + 1), "--text", text}};
    return withReplay(before.finish(changeName(Operation::CellEdit)), std::move(replay));
}

std::unique_ptr<ChangeStep> moveStep(mApp& doc, Axis axis, int from, int to) {
    const mDane* t = doc.getTable();
    // Checked before the recorder is made, so a no-op records nothing.
    if (!t || !t->hasData() || from == to) return nullptr;
    ChangeRecorder before = ChangeRecorder::moved(doc, axis, from, to);
    const bool columns = axis == Axis::Columns;
    const Operation op = columns ? Operation::MoveColumn : Operation::MoveRow;
    Replay replay{batchCommand(op),
                  {columns ? "--column" : "--row", replay::number(from + 1), "--to", replay::number(to + 1)}};
    // Columns move through the document so their continuous flags move too; rows move on the table
    // alone.
    if (columns)
        doc.moveColumn(from, to);
    else
        doc.getTable()->moveRow(from, to);
    return withReplay(before.finish(changeName(op)), std::move(replay));
}

std::unique_ptr<ChangeStep> cutStep(mApp& doc, int first, int last, Axis axis) {
    const mDane* t = doc.getTable();
    if (!t || !t->hasData()) return nullptr;
    const bool columns = axis == Axis::Columns;
    const int count = columns ? t->cols() : t->rows();
    // Clamped the same way as deleteRange: first 0 and last 9 on 5 columns give a=0 and b=4,
    // replayed as columns 1..5.
    const int a = std::clamp(first - 1, 0, count - 1), b = std::clamp(last - 1, 0, count - 1);
    const int lo = std::min(a, b), n = std::abs(a - b) + 1;
    // A range covering every row is refused, and no step is made.
    if (!columns && n >= count) return nullptr;  // every row: nothing is deleted
    ChangeRecorder before =
        columns ? ChangeRecorder::columnSplice(doc, lo, n) : ChangeRecorder::rowSplice(doc, lo, n);
    // Passed the unclamped numbers, because deleteRange clamps them itself.
    doc.deleteRange(first, last, axis);
    return withReplay(
        before.finish(changeName(Operation::Cut)),
        {batchCommand(Operation::Cut), {columns ? "--columns" : "--rows", replay::range(a + 1, b + 1)}});
}

std::unique_ptr<ChangeStep> pasteStep(mApp& doc, std::string_view text, Axis axis, int index) {
    const mDane* t = doc.getTable();
    if (!t || !t->hasData() || index < 0) return nullptr;
    const int rows = t->rows(), cols = t->cols();
    // A splice of length 0 at index records the place the new rows or columns go.
    ChangeRecorder before = axis == Axis::Rows ? ChangeRecorder::rowSplice(doc, index, 0)
                                               : ChangeRecorder::columnSplice(doc, index, 0);
    doc.pasteText(text, axis, index);
    // An unchanged size means the clipboard gave no block, so no step is made.
    if (t->rows() == rows && t->cols() == cols) return nullptr;
    Replay replay{batchCommand(Operation::Paste),
                  {"--as", axis == Axis::Rows ? "rows" : "columns", "--at", replay::number(index + 1)}};
    // The clipboard text travels with the replay, because the command cannot rebuild it.
    replay.input = std::string(text);
    return withReplay(before.finish(changeName(Operation::Paste)), std::move(replay));
}

std::vector<int> columnsHolding(const mDane& table, const mString& what, bool oneColumn, int col) {
    std::vector<int> out;
    if (!table.hasData()) return out;
    int first = 0, last = table.cols() - 1;
    // A bad column index means the first column.
    if (oneColumn) first = last = col < 0 || col >= table.cols() ? 0 : col;
    for (int c = first; c <= last; ++c)
        if (holds(table.column(c), what)) out.push_back(c);
    return out;
}

std::unique_ptr<ChangeStep> replaceStep(mApp& doc, const mString& what, const mString& with, bool oneColumn,
                                        int col, int* replaced) {
    if (replaced) *replaced = 0;
    const mDane* t = doc.getTable();
    if (!t || what == with) return nullptr;
    const std::vector<int> cols = columnsHolding(*t, what, oneColumn, col);
    if (cols.empty()) return nullptr;
    // Counted before replacing, while the cells still hold what.
    if (replaced)
        for (int c : cols) *replaced += cellsEqual(*t, c, what);
    ChangeRecorder before = ChangeRecorder::columns(doc, cols);
    // Only the columns that hold the text need the pass over their cells.
    for (int c : cols) doc.replaceText(what, with, true, c);
    return withReplay(before.finish(changeName(Operation::Replace)),
                      replaceReplay(*t, what, with, oneColumn, col));
}

std::unique_ptr<ChangeStep> standardizeStep(mApp& doc, StandardizeMethod method, float k,
                                            StandardizeScope scope, int columnNumber) {
    // An empty scope gives no step.
    const std::vector<int> cols = standardizeColumns(doc, scope, columnNumber);
    if (cols.empty()) return nullptr;
    ChangeRecorder before = ChangeRecorder::columns(doc, cols);
    const StandardizeSettings settings{method, k, scope, columnNumber};
    // The figures divided by are kept for "Zapisz kodowanie…".
    Replay replay = standardizeReplay(settings);
    // fitStandardize both divides the table's columns and returns the figures it used, so this
    // call is the change itself.
    replay.encoding = std::make_shared<const Encoding>(fitStandardize(doc, settings));
    return withReplay(before.finish(changeName(Operation::Standardize)), std::move(replay));
}
