/*
 * Stores a table of text cells column by column, one Column object per column, and keeps rows_ and
 * cols_ mirrored into option.rows and option.cols through syncOption after every change of shape.
 * Checked reads and writes go through checkCoords, while text, assigned and setText skip the
 * checks. Shape operations (insert, delete, move, splice, resize) work either on the columns
 * vector as a whole or on each column in turn, then update the counts. hasCells_ guards most
 * methods: a table without cells ignores writes and returns empty results. codes and distinctCount
 * turn a column into dense codes, from the column's dictionary pool where it has one, otherwise
 * from a TextIndex over the texts.
 */
#include "core/mDane.h"

#include <algorithm>
#include <new>

#include "core/FloatRows.h"
#include "core/Messages.h"
#include "core/TextMessage.h"

// The estimate is cols * (sizeof(Column) + rows) bytes, computed in double so that huge dimensions
// give no integer overflow. For 1,000,000,000 rows and 8 columns it is about 8e9 bytes plus the
// column objects, which is refused on a machine reporting 16e9 bytes. When physicalBytes() reports
// 0, the check is skipped.
void mDane::checkSize(std::uint64_t rows, std::uint64_t cols) {
    const double bytes = double(cols) * (double(sizeof(Column)) + double(rows));
    const std::uint64_t memory = bigmem::physicalBytes();
    if (memory && bytes > double(memory) / 2) throw TextMessage(txt::kTableNoMemory);
}

// The dimensions, hasCells_ and the options are set only after every column is built, so a refused
// size or a failed allocation leaves a table without cells. A std::bad_alloc midway drops the
// columns already made before the memory message is thrown. The class column starts as the last
// one.
mDane::mDane(int rows, int cols, const char* fill) {
    if (rows <= 0 || cols <= 0) return;
    checkSize(std::uint64_t(rows), std::uint64_t(cols));
    try {
        columns_.reserve(std::size_t(cols));
        for (int c = 0; c < cols; ++c) {
            if (fill)
                columns_.emplace_back(std::size_t(rows), fill);
            else
                columns_.emplace_back(std::size_t(rows));
        }
    } catch (const std::bad_alloc&) {
        columns_.clear();
        throw TextMessage(txt::kTableNoMemory);
    }
    rows_ = rows, cols_ = cols, hasCells_ = true;
    syncOption();
    option.classCol = cols - 1;
}

// Also resets the options to a default mOption, not only the cells; shrink_to_fit hands back the
// column vector's storage.
void mDane::clear() {
    columns_.clear();
    columns_.shrink_to_fit();
    rows_ = cols_ = 0;
    hasCells_ = false;
    option = mOption();
}

// The row is checked first, so a position that is bad in both gives the row message.
void mDane::checkCoords(int row, int col) const {
    if (row < 0 || row >= rows_) throw TextMessage(txt::kRowOutOfRange);
    if (col < 0 || col >= cols_) throw TextMessage(txt::kColOutOfRange);
}

mString mDane::cell(int row, int col) const {
    if (!hasCells_) return option.missingMark;
    checkCoords(row, col);
    return assigned(row, col) ? mString(text(row, col)) : mString();
}

const char* mDane::cellText(int row, int col) const {
    if (!hasCells_) return option.missingMark.c_str();
    checkCoords(row, col);
    return columns_[std::size_t(col)].c_str(std::size_t(row));
}

// Neither the position nor hasCells_ is checked here. room is scratch space of
// decimal::kLongestText bytes passed to the column's text(), and the returned std::string is built
// while room still exists.
std::optional<std::string> mDane::textCopy(int row, int col) const {
    const Column& column = columns_[std::size_t(col)];
    if (!column.holds(std::size_t(row))) return std::nullopt;
    char room[decimal::kLongestText];
    return std::string(column.text(std::size_t(row), room));
}

// A bad value is stored as the text txt::kBad, a value with text is written as it is, and any
// other value unassigns the cell.
void mDane::setCell(int row, int col, const mString& value) {
    if (!hasCells_) return;
    checkCoords(row, col);
    if (value.isBad())
        setText(row, col, txt::kBad);
    else if (value.hasText())
        setText(row, col, value.view());
    else
        columns_[std::size_t(col)].unset(std::size_t(row));
}

// Always writes through setText, so unlike the mString overload an empty view does not take the
// unassign path.
void mDane::setCell(int row, int col, std::string_view value) {
    if (!hasCells_) return;
    checkCoords(row, col);
    setText(row, col, value);
}

void mDane::setCell(int row, int col, int value) {
    setCell(row, col, std::string_view(std::to_string(value)));
}

// Only the overlap of source and table is written: rows or cells beyond the table are ignored, and
// cells past a short source row keep their content. Every write goes through the checked
// setCell(mString).
void mDane::setFromRows(const std::vector<std::vector<mString>>& source) {
    if (!hasCells_ || source.empty()) return;
    for (int r = 0; r < rows_ && r < int(source.size()); ++r)
        for (int c = 0; c < cols_ && c < int(source[std::size_t(r)].size()); ++c)
            setCell(r, c, source[std::size_t(r)][std::size_t(c)]);
}

namespace {

// values is row-major and advances by cols per row: with first 2, n 3 and 4 columns, values[0..3]
// fill row 2 and values[8..11] fill row 4. A range reaching past rows() writes nothing at all, so
// the unchecked setText only ever sees positions inside the table.
template <typename T, typename Format>
void fillRows(mDane& t, int first, int n, const T* values, Format format) {
    if (!t.hasData() || first < 0 || n < 0 || first + n > t.rows()) return;
    const std::size_t cols = std::size_t(t.cols());
    for (int r = first; r < first + n; ++r, values += cols)
        for (std::size_t c = 0; c < cols; ++c) t.setText(r, int(c), format(values[c]));
}

// Narrows to double first, so any digits beyond double precision are not written.
std::string formatLongDouble(long double v) {
    return mString::formatDouble(double(v));
}

// Surplus values are ignored; with too few values the setFrom* callers write nothing.
template <typename T>
bool holdsEveryCell(const mDane& t, const std::vector<T>& values) {
    return values.size() >= std::size_t(t.rows()) * std::size_t(t.cols());
}

}  // namespace

void mDane::setFromFloats(const std::vector<float>& values) {
    if (holdsEveryCell(*this, values)) setRowsFrom(0, rows_, values.data());
}

void mDane::setFromDoubles(const std::vector<double>& values) {
    if (holdsEveryCell(*this, values)) setRowsFrom(0, rows_, values.data());
}

void mDane::setFromLongDoubles(const std::vector<long double>& values) {
    if (holdsEveryCell(*this, values)) setRowsFrom(0, rows_, values.data());
}

void mDane::setRowsFrom(int first, int n, const float* values) {
    fillRows(*this, first, n, values, mString::formatFloat);
}

void mDane::setRowsFrom(int first, int n, const double* values) {
    fillRows(*this, first, n, values, mString::formatDouble);
}

void mDane::setRowsFrom(int first, int n, const long double* values) {
    fillRows(*this, first, n, values, formatLongDouble);
}

// A cell may contribute several numbers or none, so the result's length need not equal rows(). A
// bad column index gives an empty vector.
std::vector<float> mDane::columnNumbers(int col) const {
    std::vector<float> out;
    if (!hasCells_ || col < 0 || col >= cols_) return out;
    for (int r = 0; r < rows_; ++r) {
        auto numbers = mString::toNumbers(columns_[std::size_t(col)].c_str(std::size_t(r)));
        out.insert(out.end(), numbers.begin(), numbers.end());
    }
    return out;
}

// Rows are converted through FloatRows in blocks of 1024, each block written at offset first *
// cols of the matrix; 2500 rows go as blocks of 1024, 1024 and 452.
std::vector<float> mDane::toFloatMatrix() const {
    std::vector<float> m;
    if (!hasCells_) return m;
    m.resize(std::size_t(rows_) * std::size_t(cols_));
    const FloatRows rows(*this);
    constexpr std::size_t kBlock = 1024;
    for (std::size_t first = 0; first < rows.rows(); first += kBlock)
        rows.get(first, std::min(kBlock, rows.rows() - first), m.data() + first * rows.cols());
    return m;
}

// One rotation moves the column to index to and shifts the columns in between by one, names
// included: in ABCDE, moving 1 to 3 gives ACDBE, and moving 3 to 1 gives ADBCE.
void mDane::moveColumn(int from, int to) {
    if (!hasCells_ || from < 0 || from >= cols_ || to < 0 || to >= cols_ || from == to) return;
    auto b = columns_.begin();
    if (from < to)
        std::rotate(b + from, b + from + 1, b + to + 1);
    else
        std::rotate(b + to, b + from, b + from + 1);
}

void mDane::moveRow(int from, int to) {
    if (!hasCells_ || from < 0 || from >= rows_ || to < 0 || to >= rows_) return;
    for (auto& col : columns_) col.moveRow(std::size_t(from), std::size_t(to));
}

// A line is a source row when transposed and a source column otherwise, so lineLength is the
// source's column or row count. An item past the line's end gets txt::kNoData, and an unassigned
// source cell leaves the target cell unassigned.
void mDane::copyBlockItem(const mDane& source, bool transposed, int line, int item, Column& target,
                          std::size_t row) {
    const int lineLength = transposed ? source.cols() : source.rows();
    if (item >= lineLength) return target.set(row, txt::kNoData);
    const int r = transposed ? line : item, c = transposed ? item : line;
    if (source.assigned(r, c))
        target.set(row, source.text(r, c));
    else
        target.unset(row);
}

// Orientation rule: a block goes in along its longer side; its shorter side gives the number of new
// lines. A block with fewer rows than columns becomes columns from its rows (it is transposed).
void mDane::insertColumns(int pos, const mDane& source) {
    // A position past the end appends. For a 2 x 5 source, transposed holds and n is 2: new column
    // k takes source row k, and in a table of 7 rows its items 5 and 6 get txt::kNoData. A 5 x 2
    // or square source is copied column for column.
    if (!hasCells_ || pos < 0 || !source.hasData()) return;
    pos = std::min(pos, cols_);
    const int n = std::min(source.rows(), source.cols());
    const bool transposed = source.rows() < source.cols();
    // The new columns are filled completely before the single insert, so the existing columns are
    // moved only once.
    std::vector<Column> added(std::size_t(n), Column{std::size_t(rows_)});
    for (int k = 0; k < n; ++k)
        for (int r = 0; r < rows_; ++r)
            copyBlockItem(source, transposed, k, r, added[std::size_t(k)], std::size_t(r));
    columns_.insert(columns_.begin() + pos, std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    cols_ += n;
    syncOption();
}

// A position past the end appends. For a 3 x 2 source, byColumns holds and n is 2: new row k takes
// source column k, with cell c from source row c, and in a 4-column table cell 3 gets
// txt::kNoData. A wide or square source is copied row for row.
void mDane::insertRows(int pos, const mDane& source) {
    if (!hasCells_ || pos < 0 || !source.hasData()) return;
    pos = std::min(pos, rows_);
    const int n = std::min(source.rows(), source.cols());
    // As rows, a block taller than wide is transposed: new row k takes source column k.
    const bool byColumns = source.cols() < source.rows();
    for (int c = 0; c < cols_; ++c) {
        Column& col = columns_[std::size_t(c)];
        col.insertRows(std::size_t(pos), std::size_t(n));
        for (int k = 0; k < n; ++k) copyBlockItem(source, !byColumns, k, c, col, std::size_t(pos + k));
    }
    rows_ += n;
    syncOption();
}

// a and b are inclusive ends in either order. The class column follows the deletion: with 6
// columns, class column 5 and columns 1..2 deleted, count is 2 and the class column becomes 3.
void mDane::deleteColumns(int a, int b) {
    if (!hasCells_ || a < 0 || a >= cols_ || b < 0 || b >= cols_) return;
    const int lo = std::min(a, b), hi = std::max(a, b), count = hi - lo + 1;
    columns_.erase(columns_.begin() + lo, columns_.begin() + hi + 1);
    cols_ -= count;
    syncOption();
    if (option.classCol >= lo && option.classCol <= hi)
        option.classCol = cols_ - 1;  // the class column itself went: the last column takes its role
    else if (option.classCol >= b)
        option.classCol -= count;
    // Deleting every column leaves cols_ at 0 and the class column at -1; clear() then drops the
    // cells and resets the options.
    if (cols_ == 0) clear();
}

// Bad ends throw through checkCoords (column 0 exists whenever hasCells_ holds). A range covering
// every row is ignored: on 5 rows, deleting 0..4 changes nothing.
void mDane::deleteRows(int a, int b) {
    if (!hasCells_) return;
    checkCoords(a, 0);
    checkCoords(b, 0);
    const int lo = std::min(a, b), hi = std::max(a, b), count = hi - lo + 1;
    if (count >= rows_) return;
    for (auto& col : columns_) col.eraseRows(std::size_t(lo), std::size_t(count));
    rows_ -= count;
    syncOption();
}

std::string mDane::copyToText(int index, bool rowMode, int count) const {
    std::string out;
    if (!hasCells_) return out;
    if (rowMode) {
        if (index < 0 || index >= rows_) return out;
        for (int c = 0; c < cols_; ++c)
            out.append(columns_[std::size_t(c)].c_str(std::size_t(index))) += '\t';
        return out;
    }
    if (index < 0 || index >= cols_) return out;
    // With 3 rows, index 1 and count 2, columns 1 and 2 are written as three tab-ended lines
    // joined by line feeds, with no final one. A count of 0 or less leaves only the rows_ - 1 line
    // feeds.
    const int last = std::min(cols_, index + count);
    for (int r = 0; r < rows_; ++r) {
        if (r) out += '\n';
        for (int c = index; c < last; ++c) out.append(columns_[std::size_t(c)].c_str(std::size_t(r))) += '\t';
    }
    return out;
}

// Cells are compared as mString values, an unassigned cell as a default mString. A bad what never
// matches, because operator== is false whenever either side is bad. Writes go through
// setCell(mString), so a with that has no text unassigns the matching cells.
void mDane::replaceText(const mString& what, const mString& with, bool oneColumn, int col) {
    if (!hasCells_) return;
    int first = 0, last = cols_ - 1;
    if (oneColumn) {
        if (col < 0 || col >= cols_) col = 0;
        first = last = col;
    }
    for (int c = first; c <= last; ++c)
        for (int r = 0; r < rows_; ++r) {
            mString current = assigned(r, c) ? mString(text(r, c)) : mString();
            if (current == what) setCell(r, c, with);
        }
}

// Only CSV and ARFF sources pass. From them, the format, its type and the header flag are copied,
// and every other option stays as it is.
void mDane::keepOtherProgramsLayout(const mDane& source) {
    const FormatType type = source.option.formatType;
    if (type != FormatType::Csv && type != FormatType::Arff) return;
    format = source.format;
    option.formatType = type;
    option.writeHeader = source.option.writeHeader;
}

bool mDane::named() const {
    for (const Column& col : columns_)
        if (!col.name().empty()) return true;
    return false;
}

// Column 0 without a name gives txt::kNamesFeature followed by "1".
std::string mDane::nameOrDefault(int c) const {
    const std::string& own = name(c);
    return own.empty() ? txt::kNamesFeature + std::to_string(c + 1) : own;
}

std::vector<std::string> mDane::names() const {
    std::vector<std::string> out;
    out.reserve(columns_.size());
    for (const Column& col : columns_) out.push_back(col.name());
    return out;
}

void mDane::setNames(std::vector<std::string> names) {
    if (names.size() != columns_.size()) return;
    for (std::size_t c = 0; c < names.size(); ++c) columns_[c].setName(std::move(names[c]));
}

// A dictionary column is counted over its pool ids, with one flag slot per id and an extra last
// slot for unassigned cells. These are the same slots codes() uses, so the two counts agree. With
// pool size 3 and ids 0, 2, unset, 0 the result is 3.
std::size_t mDane::distinctCount(int c) const {
    const Column& col = columns_[std::size_t(c)];
    if (!col.isDictionary()) return codes(c).values.size();
    std::vector<unsigned char> seen(col.poolSize() + 1, 0);
    std::size_t n = 0;
    for (std::size_t r = 0; r < col.size(); ++r) {
        const std::uint32_t id = col.id(r);
        unsigned char& s = seen[id == Column::kUnset ? col.poolSize() : id];
        n += s == 0;
        s = 1;
    }
    return n;
}

// Codes follow first occurrence from the top row. In a dictionary column, byId maps each pool slot
// (the last one for unassigned cells) to its code: ids 2, 0, 2, unset give codes 0, 1, 0, 2. A
// plain column with texts b, a, b and one unassigned cell gives codes 0, 1, 0, 2 and values b, a
// and the empty text.
ColumnCodes mDane::codes(int c) const {
    ColumnCodes out;
    const Column& col = columns_[std::size_t(c)];
    out.code.resize(col.size());
    if (col.isDictionary()) {
        out.values.reserve(col.poolSize() + 1);
        std::vector<std::uint32_t> byId(col.poolSize() + 1, Column::kUnset);
        for (std::size_t r = 0; r < col.size(); ++r) {
            std::uint32_t id = col.id(r);
            std::size_t slot = id == Column::kUnset ? col.poolSize() : id;
            if (byId[slot] == Column::kUnset) {
                byId[slot] = std::uint32_t(out.values.size());
                out.values.push_back(col.text(r));
            }
            out.code[r] = byId[slot];
        }
        return out;
    }
    // A plain column: equal texts may hold different ids, so index the texts themselves.
    TextIndex index;
    // The index returns codes and reads the texts of its candidates through this lambda, so
    // matches are checked against out.values.
    auto textOf = [&out](std::uint32_t k) { return out.values[k]; };
    // The unassigned code is created at the first unassigned cell, which keeps it in
    // first-occurrence order.
    std::uint32_t unsetCode = Column::kUnset;
    for (std::size_t r = 0; r < col.size(); ++r) {
        if (!col.assigned(r)) {
            if (unsetCode == Column::kUnset) {
                unsetCode = std::uint32_t(out.values.size());
                out.values.emplace_back();
            }
            out.code[r] = unsetCode;
            continue;
        }
        std::string_view t = col.text(r);
        const std::uint64_t h = TextIndex::hash(t);
        std::uint32_t k = index.find(t, h, textOf);
        if (k == TextIndex::kNone) {
            k = std::uint32_t(out.values.size());
            out.values.push_back(t);
            index.insert(k, t, h);
        }
        out.code[r] = k;
    }
    return out;
}

// A count of 0 or less empties the whole table through clear(), options included.
void mDane::resizeRows(int rows) {
    if (!hasCells_ || rows == rows_) return;
    if (rows <= 0) return clear();
    for (Column& col : columns_) col.resize(std::size_t(rows));
    rows_ = rows;
    syncOption();
}

void mDane::appendColumns(int count) {
    if (!hasCells_ || count <= 0) return;
    for (int c = 0; c < count; ++c) columns_.emplace_back(std::size_t(rows_));
    cols_ += count;
    syncOption();
}

// rows is taken as given; if either dimension is 0, the cells and both counts are dropped.
void mDane::setColumns(std::vector<Column> columns, int rows) {
    columns_ = std::move(columns);
    cols_ = int(columns_.size());
    rows_ = rows;
    hasCells_ = cols_ > 0 && rows_ > 0;
    if (!hasCells_) columns_.clear(), rows_ = cols_ = 0;
    syncOption();
}

// Clamping turns any request into a valid one: on 5 columns, at 7 becomes 5 with count 0, a pure
// append; at 3 with count 10 takes columns 3 and 4. The row count is read afterwards from the
// first column, so replacing every column by columns of another length changes it.
std::vector<Column> mDane::spliceColumns(int at, int count, std::vector<Column> insert) {
    at = std::clamp(at, 0, cols_);
    count = std::clamp(count, 0, cols_ - at);
    const auto first = columns_.begin() + at;
    std::vector<Column> removed(std::make_move_iterator(first), std::make_move_iterator(first + count));
    columns_.erase(first, first + count);
    columns_.insert(columns_.begin() + at, std::make_move_iterator(insert.begin()),
                    std::make_move_iterator(insert.end()));
    cols_ = int(columns_.size());
    rows_ = columns_.empty() ? 0 : int(columns_.front().size());
    hasCells_ = cols_ > 0 && rows_ > 0;
    syncOption();
    return removed;
}

namespace {

// Keeps unassigned cells unassigned rather than writing an empty text into them.
void copyCells(const Column& from, std::size_t fromRow, Column& to, std::size_t toRow, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (from.assigned(fromRow + k))
            to.set(toRow + k, from.text(fromRow + k));
        else
            to.unset(toRow + k);
    }
}

}  // namespace

// An insert whose column count differs from the table's changes nothing and returns no columns. On
// 10 rows, at 8 with count 5 clamps count to 2, and inserting 3-row columns there leaves 11 rows.
// For each column in turn, the slice is copied out, the rows are erased, and the new rows are
// opened and filled from the matching insert column.
std::vector<Column> mDane::spliceRows(int at, int count, const std::vector<Column>& insert) {
    std::vector<Column> removed;
    if (!insert.empty() && insert.size() != columns_.size()) return removed;
    at = std::clamp(at, 0, rows_);
    count = std::clamp(count, 0, rows_ - at);
    const std::size_t added = insert.empty() ? 0 : insert.front().size();
    removed.reserve(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        Column& col = columns_[c];
        Column& slice = removed.emplace_back(std::size_t(count));
        copyCells(col, std::size_t(at), slice, 0, std::size_t(count));
        col.eraseRows(std::size_t(at), std::size_t(count));
        col.insertRows(std::size_t(at), added);
        if (added) copyCells(insert[c], 0, col, std::size_t(at), added);
    }
    rows_ += int(added) - count;
    hasCells_ = cols_ > 0 && rows_ > 0;
    syncOption();
    return removed;
}
