#include "dataset/EditSteps.h"

#include <algorithm>

#include "dataset/Operations.h"

namespace {

bool holds(const Column& col, const mString& what) {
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
    for (int r = 0; r < t.rows(); ++r) n += (t.assigned(r, c) ? mString(t.text(r, c)) : mString()) == what;
    return n;
}

}  // namespace

std::unique_ptr<ChangeStep> cellStep(mApp& doc, int row, int col, const std::string& text) {
    ChangeRecorder before = ChangeRecorder::cell(doc, row, col);
    mDane& t = *doc.getTable();
    if (t.assigned(row, col) && t.text(row, col) == text) return nullptr;  // the text as it stood
    t.setCell(row, col, text);
    return before.finish(changeName(Operation::CellEdit));
}

std::unique_ptr<ChangeStep> moveStep(mApp& doc, Axis axis, int from, int to) {
    const mDane* t = doc.getTable();
    if (!t || !t->hasData() || from == to) return nullptr;
    ChangeRecorder before = ChangeRecorder::moved(doc, axis, from, to);
    if (axis == Axis::Columns) {
        doc.moveColumn(from, to);
        return before.finish(changeName(Operation::MoveColumn));
    }
    doc.getTable()->moveRow(from, to);
    return before.finish(changeName(Operation::MoveRow));
}

std::unique_ptr<ChangeStep> cutStep(mApp& doc, int first, int last, Axis axis) {
    const mDane* t = doc.getTable();
    if (!t || !t->hasData()) return nullptr;
    const bool columns = axis == Axis::Columns;
    const int count = columns ? t->cols() : t->rows();
    const int a = std::clamp(first - 1, 0, count - 1), b = std::clamp(last - 1, 0, count - 1);
    const int lo = std::min(a, b), n = std::abs(a - b) + 1;
    if (!columns && n >= count) return nullptr;  // every row: nothing is deleted
    ChangeRecorder before =
        columns ? ChangeRecorder::columnSplice(doc, lo, n) : ChangeRecorder::rowSplice(doc, lo, n);
    doc.deleteRange(first, last, axis);
    return before.finish(changeName(Operation::Cut));
}

std::unique_ptr<ChangeStep> pasteStep(mApp& doc, std::string_view text, Axis axis, int index) {
    const mDane* t = doc.getTable();
    if (!t || !t->hasData() || index < 0) return nullptr;
    const int rows = t->rows(), cols = t->cols();
    ChangeRecorder before = axis == Axis::Rows ? ChangeRecorder::rowSplice(doc, index, 0)
                                               : ChangeRecorder::columnSplice(doc, index, 0);
    doc.pasteText(text, axis, index);
    if (t->rows() == rows && t->cols() == cols) return nullptr;
    return before.finish(changeName(Operation::Paste));
}

std::vector<int> columnsHolding(const mDane& table, const mString& what, bool oneColumn, int col) {
    std::vector<int> out;
    if (!table.hasData()) return out;
    int first = 0, last = table.cols() - 1;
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
    if (replaced)
        for (int c : cols) *replaced += cellsEqual(*t, c, what);
    ChangeRecorder before = ChangeRecorder::columns(doc, cols);
    // Only the columns that hold the text need the pass over their cells.
    for (int c : cols) doc.replaceText(what, with, true, c);
    return before.finish(changeName(Operation::Replace));
}

std::unique_ptr<ChangeStep> standardizeStep(mApp& doc, StandardizeMethod method, float k,
                                            StandardizeScope scope, int columnNumber) {
    const std::vector<int> cols = standardizeColumns(doc, scope, columnNumber);
    if (cols.empty()) return nullptr;
    ChangeRecorder before = ChangeRecorder::columns(doc, cols);
    standardize(doc, method, k, scope, columnNumber);
    return before.finish(changeName(Operation::Standardize));
}
