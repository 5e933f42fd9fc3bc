#pragma once
// mDane: the data table. Cells are addressed (row, column), both 0-based, and stored column by column.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Column.h"
#include "core/ColumnScale.h"
#include "core/mString.h"
#include "core/mStruct.h"

// Codes are working data of one step: heap storage, which the next column reuses.
using CodeVector = std::vector<std::uint32_t>;

// The cells of one column as dense codes: code[r] numbers the cell's text in order of first occurrence
// from the top row; values[k] is the text of code k. Cells never assigned share one code of their own,
// whose text is empty.
struct ColumnCodes {
    CodeVector code;
    std::vector<std::string_view> values;  // views into the table: valid while the column is unchanged
};

class mDane {
  public:
    mFormat format;
    mOption option;

    mDane() = default;
    // Without a fill text the cells are never assigned. A dimension of 0 or less gives a table without cells.
    // A table larger than checkSize allows is refused with the table's memory message.
    mDane(int rows, int cols, const char* fill = nullptr);

    // Throws the table's memory message when a table of rows x cols would take more than half of the
    // machine's memory (its columns, and a byte a cell at least): storage is handed out as it is used, so
    // such a table would otherwise be built until the system ends the program.
    static void checkSize(std::uint64_t rows, std::uint64_t cols);

    void clear();
    bool hasData() const { return hasCells_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setFormat(const mFormat& f) { format = f; }

    // Throws the x message for a bad row, else the y message for a bad column.
    void checkCoords(int row, int col) const;
    // The cell as a value (the missing mark when the table holds no cells).
    mString cell(int row, int col) const;
    // The cell's text, "Ten mString jest pusty!" for a cell never assigned, the missing mark without cells.
    const char* cellText(int row, int col) const;
    // Unchecked access for the hot loops; the position must be inside the table.
    std::string_view text(int row, int col) const {
        return columns_[std::size_t(col)].text(std::size_t(row));
    }
    bool assigned(int row, int col) const { return columns_[std::size_t(col)].assigned(std::size_t(row)); }
    // A copy of the cell's text, none for a cell never assigned; a column of numbers stays so (an edit of
    // one cell reads it so).
    std::optional<std::string> textCopy(int row, int col) const;
    void setText(int row, int col, std::string_view value) {
        columns_[std::size_t(col)].set(std::size_t(row), value);
    }

    // Checked writes; nothing happens when the table holds no cells. A value without text unassigns the cell.
    void setCell(int row, int col, const mString& value);
    void setCell(int row, int col, std::string_view value);
    void setCell(int row, int col, const char* value) { setCell(row, col, std::string_view(value)); }
    void setCell(int row, int col, const std::string& value) { setCell(row, col, std::string_view(value)); }
    void setCell(int row, int col, int value);

    // Bulk filling from row-major arrays of rows() * cols() elements.
    void setFromRows(const std::vector<std::vector<mString>>& rows);
    void setFromFloats(const std::vector<float>& values);
    void setFromDoubles(const std::vector<double>& values);
    void setFromLongDoubles(const std::vector<long double>& values);
    // The same for rows first .. first + n - 1 from n * cols() numbers (a table being filled a block of
    // rows at a time); nothing happens for rows outside the table.
    void setRowsFrom(int first, int n, const float* values);
    void setRowsFrom(int first, int n, const double* values);
    void setRowsFrom(int first, int n, const long double* values);

    // Every number found in the column's cells, top to bottom.
    std::vector<float> columnNumbers(int col) const;
    // Row-major rows() * cols(): the first number of each cell, or 0. Empty without cells.
    std::vector<float> toFloatMatrix() const;

    void moveColumn(int from, int to);
    void moveRow(int from, int to);
    // Inserts the block along its longer side (see the orientation rule in mDane.cpp).
    void insertColumns(int pos, const mDane& source);
    void insertRows(int pos, const mDane& source);
    void deleteColumns(int a, int b);
    void deleteRows(int a, int b);

    // Row mode: the cells of row index, each followed by a tab. Column mode: count columns from index,
    // one line per row, each cell followed by a tab, lines separated by a line feed.
    std::string copyToText(int index, bool rowMode, int count) const;

    // Whole-cell replacement of what by with, in one column (a bad index means the first) or in all.
    void replaceText(const mString& what, const mString& with, bool oneColumn, int col);

    // Standardization of one column (a bad index means the first; mDaneStandardization.cpp). Cells holding
    // the missing mark keep it; every other cell takes the column's next value, transformed.
    // By the largest value: a column without a positive value stays unchanged.
    void divideByMax(int col);
    // By mean + k standard deviations: below |mean - k sd| "0", above mean + k sd "1", else v / upper.
    // A column with fewer than two values, or where a value would be divided by an upper bound of 0, stays
    // unchanged.
    void divideByMeanRadius(int col, int k);
    // The figures of either method on this column, and the division by figures found on this table or
    // another; a radius with an upper bound of 0 that a value of this column would be divided by leaves it
    // unchanged.
    ColumnScale maxScale(int col) const;
    ColumnScale radiusScale(int col, int k) const;
    void divideBy(int col, const ColumnScale& scale);
    // The write-back of values (in order, one to each cell that does not hold the missing mark) transformed
    // by scale; returns how many values it used.
    std::size_t writeScaled(int col, const std::vector<float>& values, const ColumnScale& scale);
    // The cell holds exactly the missing mark.
    bool isMissing(int row, int col) const;

    // Attribute names travel with their columns (moved, inserted, deleted, copied, kept by undo steps). A
    // table of today's layouts has none; a table with at least one is named, and its files carry names.
    bool named() const;
    const std::string& name(int c) const { return columns_[std::size_t(c)].name(); }
    // The column's name, or "cechaN" (N its 1-based number) for a column without one.
    std::string nameOrDefault(int c) const;
    std::vector<std::string> names() const;  // one per column, empty for a column without a name
    // One name per column; a list of another length changes nothing.
    void setNames(std::vector<std::string> names);

    // A table made from this one by an operation that starts its options afresh (new columns of a
    // transformation, a projection) keeps the layout of a CSV or ARFF file: saved, it is the same kind of
    // file.
    void keepOtherProgramsLayout(const mDane& source);

    const Column& column(int c) const { return columns_[std::size_t(c)]; }
    Column& column(int c) { return columns_[std::size_t(c)]; }
    ColumnCodes codes(int c) const;
    // Frees the columns' dictionary indexes (after reading); writing a cell builds its column's again.
    void releaseIndexes() {
        for (Column& col : columns_) col.releaseIndex();
    }
    // codes(c).values.size(), counted without building the codes where the column allows it.
    std::size_t distinctCount(int c) const;
    // At least distinctCount(c): a dictionary column tells it from its pool without a pass over its cells.
    std::size_t distinctBound(int c) const {
        const Column& col = columns_[std::size_t(c)];
        return col.isDictionary() ? col.poolSize() + 1 : distinctCount(c);
    }
    // Replaces the cells by new columns (rows each); sets the dimensions in the table and its options.
    void setColumns(std::vector<Column> columns, int rows);
    // Every column gets rows cells (new ones unassigned, storage beyond fewer rows given back); 0 rows
    // leave a table without cells, as clear() does.
    void resizeRows(int rows);
    // count columns of unassigned cells after the last one (a table with cells only).
    void appendColumns(int count);
    // Replaces columns at .. at + count - 1 (clamped to the table) by the columns given, each of the table's
    // rows (or of any one length when no column stays), and returns the columns taken out. The dimensions
    // follow; every other option stays as it is.
    std::vector<Column> spliceColumns(int at, int count, std::vector<Column> insert);
    // The same for rows at .. at + count - 1: insert holds one column of new cells per table column (or is
    // empty), and the rows taken out come back the same way.
    std::vector<Column> spliceRows(int at, int count, const std::vector<Column>& insert);

  private:
    // Copies item i of line k of a block (a row, or a column when transposed) into a cell, or "brak_danych!".
    static void copyBlockItem(const mDane& source, bool transposed, int line, int item, Column& target,
                              std::size_t row);
    void syncOption() { option.rows = rows_, option.cols = cols_; }

    std::vector<Column> columns_;
    int rows_ = 0;
    int cols_ = 0;
    bool hasCells_ = false;
};
