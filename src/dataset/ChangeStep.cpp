/*
 * Builds and applies the undo records of table changes. A ChangeRecorder factory copies what a
 * change is about to touch, the change runs, and finish turns that copy and the table's size
 * afterwards into a ChangeStep holding one Data subclass. Each Data swap exchanges its copy with
 * the document's table, so one call takes the change back and the next does it again;
 * ChangeStep::swap does the same for the DocumentSettings. The bytes() methods estimate sizes for
 * the history's memory budget.
 */
#include "dataset/ChangeStep.h"

#include <algorithm>

namespace {

std::size_t bytesOf(const std::vector<Column>& columns) {
    std::size_t total = 0;
    for (const Column& c : columns) total += sizeof(Column) + c.bytes();
    return total;
}

// Heap bytes of a text beyond the object itself (short texts live inside it).
std::size_t heapBytes(const std::string& s) {
    // Counts the capacity plus one for the terminator: a capacity of 30 gives 31, any capacity up
    // to 15 gives 0.
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

std::size_t bytesOf(const mString& s) {
    return heapBytes(s.str());
}

// Rows at .. at + count - 1 of column c as a column of their own.
Column columnSlice(const mDane& t, int c, int at, int count) {
    Column slice{std::size_t(count)};
    // Only assigned cells are copied, so a never-assigned cell stays unassigned in the slice and
    // is told apart from an empty text when put back.
    for (int k = 0; k < count; ++k)
        if (t.assigned(at + k, c)) slice.set(std::size_t(k), t.text(at + k, c));
    return slice;
}

// One cell's text, or none for a cell never assigned.
class CellData : public ChangeStep::Data {
  public:
    CellData(int row, int col, std::optional<std::string> text)
        : row_(row), col_(col), text_(std::move(text)) {}

    // The current text is read before writing and kept in place of the one written, so the next
    // call restores it; a stored none unsets the cell rather than writing an empty text.
    void swap(mApp& doc) override {
        mDane& t = *doc.getTable();
        std::optional<std::string> now = t.textCopy(row_, col_);
        if (text_)
            t.setText(row_, col_, *text_);
        else
            t.column(col_).unset(std::size_t(row_));
        text_ = std::move(now);
    }
    std::size_t bytes() const override { return sizeof(*this) + (text_ ? heapBytes(*text_) : 0); }

  private:
    int row_, col_;
    std::optional<std::string> text_;
};

// Whole columns at their places; the number of columns stays.
class ColumnsData : public ChangeStep::Data {
  public:
    ColumnsData(std::vector<int> cols, std::vector<Column> columns)
        : cols_(std::move(cols)), columns_(std::move(columns)) {}

    void swap(mApp& doc) override {
        mDane& t = *doc.getTable();
        // cols_ and columns_ are parallel; the recorder sorts and de-duplicates cols_, so no
        // column is exchanged twice.
        for (std::size_t k = 0; k < cols_.size(); ++k) std::swap(t.column(cols_[k]), columns_[k]);
    }
    std::size_t bytes() const override {
        return sizeof(*this) + bytesOf(columns_) + cols_.size() * sizeof(int);
    }

  private:
    std::vector<int> cols_;
    std::vector<Column> columns_;
};

// A run of columns or rows that took the place of another run, perhaps of another length.
class SpliceData : public ChangeStep::Data {
  public:
    SpliceData(Axis axis, int at, int count, std::vector<Column> saved)
        : axis_(axis), at_(at), count_(count), saved_(std::move(saved)) {}

    // Example: on 10 rows, replacing rows 5..6 by 4 rows gives 12 rows and count_ 4; this call
    // takes those 4 rows out, puts the 2 saved rows back and sets count_ to 2 for the next call.
    void swap(mApp& doc) override {
        mDane& t = *doc.getTable();
        const bool rows = axis_ == Axis::Rows;
        // The length of the run put back: for rows the size of a saved slice, 0 when none were
        // saved; for columns the number saved.
        const int putBack = rows ? (saved_.empty() ? 0 : int(saved_.front().size())) : int(saved_.size());
        std::vector<Column> taken =
            rows ? t.spliceRows(at_, count_, saved_) : t.spliceColumns(at_, count_, std::move(saved_));
        saved_ = std::move(taken);
        count_ = putBack;
    }
    std::size_t bytes() const override { return sizeof(*this) + bytesOf(saved_); }

  private:
    Axis axis_;
    int at_, count_;  // the run in the table now
    std::vector<Column> saved_;
};

// The cells of a block, a column slice for each of its columns.
class BlockData : public ChangeStep::Data {
  public:
    BlockData(int row, int col, std::vector<Column> saved) : row_(row), col_(col), saved_(std::move(saved)) {}

    // Per column, the current cells of the saved row range are sliced first, then each saved cell
    // is written or unset, then that slice replaces the saved one.
    void swap(mApp& doc) override {
        mDane& t = *doc.getTable();
        for (std::size_t k = 0; k < saved_.size(); ++k) {
            const int c = col_ + int(k);
            Column now = columnSlice(t, c, row_, int(saved_[k].size()));
            const Column& back = saved_[k];
            for (std::size_t r = 0; r < back.size(); ++r) {
                if (back.assigned(r))
                    t.setText(row_ + int(r), c, back.text(r));
                else
                    t.column(c).unset(std::size_t(row_) + r);
            }
            saved_[k] = std::move(now);
        }
    }
    std::size_t bytes() const override { return sizeof(*this) + bytesOf(saved_); }

  private:
    int row_, col_;
    std::vector<Column> saved_;
};

// The rows put in another order: the order, and which way the next exchange goes.
class RowOrderData : public ChangeStep::Data {
  public:
    explicit RowOrderData(RowOrder order) : order_(std::move(order)) {}

    void swap(mApp& doc) override {
        mDane& t = *doc.getTable();
        // The first call scatters, since the change itself gathered; the flag flips on every call
        // so undo and redo alternate.
        if (gatherNext_)
            gatherRows(t, order_, doc.threads());
        else
            scatterRows(t, order_, doc.threads());
        gatherNext_ = !gatherNext_;
    }
    std::size_t bytes() const override { return sizeof(*this) + order_.capacity() * sizeof(order_[0]); }

  private:
    RowOrder order_;
    bool gatherNext_ = false;  // the change gathered: taking it back scatters
};

class MoveData : public ChangeStep::Data {
  public:
    MoveData(Axis axis, int from, int to) : axis_(axis), from_(from), to_(to) {}

    // The two places are passed in reverse of the change and then exchanged, so each call reverses
    // the one before.
    void swap(mApp& doc) override {
        mDane& t = *doc.getTable();
        if (axis_ == Axis::Rows)
            t.moveRow(to_, from_);
        else
            t.moveColumn(to_, from_);
        std::swap(from_, to_);
    }
    std::size_t bytes() const override { return sizeof(*this); }

  private:
    Axis axis_;
    int from_, to_;
};

class TableData : public ChangeStep::Data {
  public:
    explicit TableData(std::unique_ptr<mDane> table) : table_(std::move(table)) {}

    // The stored table goes in and the current one comes out; either may be null when there was no
    // table.
    void swap(mApp& doc) override { table_ = doc.exchangeTable(std::move(table_)); }
    std::size_t bytes() const override {
        std::size_t total = sizeof(*this);
        if (table_)
            for (int c = 0; c < table_->cols(); ++c) total += sizeof(Column) + table_->column(c).bytes();
        return total;
    }

  private:
    std::unique_ptr<mDane> table_;
};

std::vector<Column> copyColumns(const mDane& t, const std::vector<int>& cols) {
    std::vector<Column> out;
    out.reserve(cols.size());
    for (int c : cols) out.push_back(t.column(c));
    return out;
}

std::vector<int> columnRun(int at, int count) {
    std::vector<int> cols(std::size_t(std::max(count, 0)));
    for (std::size_t k = 0; k < cols.size(); ++k) cols[k] = at + int(k);
    return cols;
}

std::vector<Column> rowSlices(const mDane& t, int at, int count) {
    std::vector<Column> out;
    // A table without data yields no slices, which SpliceData reads as a run of 0 rows.
    if (!t.hasData()) return out;
    out.reserve(std::size_t(t.cols()));
    for (int c = 0; c < t.cols(); ++c) out.push_back(columnSlice(t, c, at, count));
    return out;
}

// The same cells and names. Block by block of rows, every column in each, so that a rewritten table shows its
// first difference early; within a block a column's texts are fetched together.
bool sameCells(const mDane& a, const mDane& b) {
    // Presence of data and both dimensions are compared first, so tables of different shape are
    // never read cell by cell.
    if (a.hasData() != b.hasData() || a.rows() != b.rows() || a.cols() != b.cols()) return false;
    if (!a.hasData()) return true;
    for (int c = 0; c < a.cols(); ++c)
        if (a.name(c) != b.name(c)) return false;
    constexpr std::size_t kBlock = 4096;
    // The buffers are allocated once and reused; with 10000 rows the blocks cover 4096, 4096 and
    // 1808 rows.
    std::vector<std::string_view> x(kBlock), y(kBlock);
    const auto rows = std::size_t(a.rows());
    for (std::size_t first = 0; first < rows; first += kBlock) {
        const std::size_t n = std::min(kBlock, rows - first);
        for (int c = 0; c < a.cols(); ++c) {
            const Column &p = a.column(c), &q = b.column(c);
            p.texts(first, n, x.data());
            q.texts(first, n, y.data());
            // Two empty views may still differ, one cell assigned and the other not, so assignment
            // is compared only then.
            for (std::size_t i = 0; i < n; ++i)
                if (x[i] != y[i] || (x[i].empty() && p.assigned(first + i) != q.assigned(first + i)))
                    return false;
        }
    }
    return true;
}

}  // namespace

// ---- DocumentSettings ----

DocumentSettings DocumentSettings::of(const mApp& doc) {
    DocumentSettings s;
    // Format and options are read only when there is a table, flags only when they exist;
    // otherwise the defaults stay.
    if (const mDane* t = doc.getTable()) s.format = t->format, s.option = t->option;
    if (const Flags* f = doc.getContinuous()) s.flags = *f;
    s.encoding = doc.encoding();
    s.byteOrderMark = doc.byteOrderMark();
    return s;
}

void DocumentSettings::applyTo(mApp& doc) const {
    if (mDane* t = doc.getTable()) t->format = format, t->option = option;
    // Settings taken without flags remove any the document has, so swapping back restores their
    // absence too.
    if (flags)
        doc.setContinuous(*flags);
    else
        doc.clearContinuous();
    doc.setEncoding(encoding, byteOrderMark);
}

bool sameSettings(const DocumentSettings& a, const DocumentSettings& b) {
    const mOption &x = a.option, &y = b.option;
    return a.format == b.format && a.flags == b.flags && a.encoding == b.encoding &&
           a.byteOrderMark == b.byteOrderMark && x.rows == y.rows && x.cols == y.cols &&
           x.classCol == y.classCol && x.labelPos == y.labelPos && x.formatType == y.formatType &&
           x.writeHeader == y.writeHeader && x.missingMark.view() == y.missingMark.view() &&
           x.labelPrefix.view() == y.labelPrefix.view();
}

std::size_t DocumentSettings::bytes() const {
    const mFormat& f = format;
    return sizeof(*this) + bytesOf(f.comment) + bytesOf(f.vecStart) + bytesOf(f.vecStop) +
           bytesOf(f.separator) + bytesOf(f.endMark) + bytesOf(option.missingMark) +
           bytesOf(option.labelPrefix) + (flags ? flags->capacity() : 0);
}

// Unlike sameSettings, compares neither encoding, byte-order mark nor the option's rows and cols.
bool DocumentSettings::sameAs(const DocumentSettings& other) const {
    const mOption &x = option, &y = other.option;
    return format == other.format && flags == other.flags && x.classCol == y.classCol &&
           x.labelPos == y.labelPos && x.formatType == y.formatType && x.writeHeader == y.writeHeader &&
           x.missingMark.view() == y.missingMark.view() && x.labelPrefix.view() == y.labelPrefix.view();
}

// ---- ChangeStep ----

ChangeStep::ChangeStep(std::string name, DocumentSettings settings, std::unique_ptr<Data> data)
    : name_(std::move(name)), settings_(std::move(settings)), data_(std::move(data)) {}

void ChangeStep::swap(mApp& doc) {
    // Settings are read before the data swap, since a TableData swap replaces their table, and
    // applied after it so they land on the table now in place.
    DocumentSettings now = DocumentSettings::of(doc);
    if (data_) data_->swap(doc);
    settings_.applyTo(doc);
    settings_ = std::move(now);
}

std::size_t ChangeStep::bytes() const {
    return sizeof(*this) + heapBytes(name_) + settings_.bytes() + (data_ ? data_->bytes() : 0);
}

std::uint64_t newChangeLink() {
    // Commands start one after another, far apart on the clock's scale.
    return std::uint64_t(ChangeStep::Clock::now().time_since_epoch().count()) | 1u;
}

// ---- ChangeRecorder ----

ChangeRecorder::ChangeRecorder(mApp& doc, Kind kind)
    : doc_(doc), kind_(kind), before_(DocumentSettings::of(doc)) {
    // Without a table both counts stay 0, the bounds the splice factories then clamp to.
    if (const mDane* t = doc.getTable()) colsBefore_ = t->cols(), rowsBefore_ = t->rows();
}

ChangeRecorder ChangeRecorder::cell(mApp& doc, int row, int col) {
    ChangeRecorder r(doc, Kind::Cell);
    const mDane& t = *doc.getTable();
    t.checkCoords(row, col);
    r.at_ = row, r.to_ = col;
    r.text_ = t.textCopy(row, col);
    return r;
}

ChangeRecorder ChangeRecorder::columns(mApp& doc, std::vector<int> cols) {
    ChangeRecorder r(doc, Kind::Columns);
    const mDane& t = *doc.getTable();
    std::erase_if(cols, [&](int c) { return c < 0 || c >= t.cols(); });
    std::sort(cols.begin(), cols.end());
    // Sorting and removing duplicates keeps each column copied, and later exchanged, once.
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    r.columns_ = copyColumns(t, cols);
    r.cols_ = std::move(cols);
    return r;
}

ChangeRecorder ChangeRecorder::columnSplice(mApp& doc, int at, int count) {
    ChangeRecorder r(doc, Kind::ColumnSplice);
    // At 8 with count 5 on 10 columns records columns 8..9 with count 2; a negative at becomes 0.
    r.at_ = std::clamp(at, 0, r.colsBefore_);
    r.count_ = std::clamp(count, 0, r.colsBefore_ - r.at_);
    r.columns_ = copyColumns(*doc.getTable(), columnRun(r.at_, r.count_));
    return r;
}

ChangeRecorder ChangeRecorder::rowSplice(mApp& doc, int at, int count) {
    ChangeRecorder r(doc, Kind::RowSplice);
    r.at_ = std::clamp(at, 0, r.rowsBefore_);
    r.count_ = std::clamp(count, 0, r.rowsBefore_ - r.at_);
    r.columns_ = rowSlices(*doc.getTable(), r.at_, r.count_);
    return r;
}

ChangeRecorder ChangeRecorder::block(mApp& doc, int row, int col, int rows, int cols) {
    ChangeRecorder r(doc, Kind::Block);
    const mDane& t = *doc.getTable();
    t.checkCoords(row, col);
    t.checkCoords(row + rows - 1, col + cols - 1);
    r.at_ = row, r.to_ = col;
    // One slice per block column, each rows long; BlockData takes the row count from these sizes.
    for (int c = col; c < col + cols; ++c) r.columns_.push_back(columnSlice(t, c, row, rows));
    return r;
}

ChangeRecorder ChangeRecorder::reordered(mApp& doc, RowOrder order) {
    ChangeRecorder r(doc, Kind::Reordered);
    r.order_ = std::move(order);
    return r;
}

ChangeRecorder ChangeRecorder::moved(mApp& doc, Axis axis, int from, int to) {
    ChangeRecorder r(doc, axis == Axis::Rows ? Kind::MoveRow : Kind::MoveColumn);
    r.at_ = from, r.to_ = to;
    return r;
}

ChangeRecorder ChangeRecorder::table(mApp& doc) {
    ChangeRecorder r(doc, Kind::Table);
    if (const mDane* t = doc.getTable()) r.table_ = std::make_unique<mDane>(*t);
    return r;
}

ChangeRecorder ChangeRecorder::settings(mApp& doc) {
    return ChangeRecorder(doc, Kind::Settings);
}

std::unique_ptr<ChangeStep::Data> ChangeRecorder::finishData() {
    const mDane* t = doc_.getTable();
    switch (kind_) {
        case Kind::Cell:
            return std::make_unique<CellData>(at_, to_, std::move(text_));
        case Kind::Columns:
            return std::make_unique<ColumnsData>(std::move(cols_), std::move(columns_));
        case Kind::Block:
            return std::make_unique<BlockData>(at_, to_, std::move(columns_));
        case Kind::Reordered:
            return std::make_unique<RowOrderData>(std::move(order_));
        case Kind::ColumnSplice: {
            // The run's length after the change, never below 0: replacing 3 columns by 1 on 10
            // columns gives 3 + 8 - 10 = 1.
            const int now = count_ + (t ? t->cols() : 0) - colsBefore_;
            return std::make_unique<SpliceData>(Axis::Columns, at_, std::max(now, 0), std::move(columns_));
        }
        case Kind::RowSplice: {
            const int now = count_ + (t ? t->rows() : 0) - rowsBefore_;
            return std::make_unique<SpliceData>(Axis::Rows, at_, std::max(now, 0), std::move(columns_));
        }
        case Kind::MoveRow:
        case Kind::MoveColumn:
            return std::make_unique<MoveData>(kind_ == Kind::MoveRow ? Axis::Rows : Axis::Columns, at_, to_);
        case Kind::Table:
            return std::make_unique<TableData>(std::move(table_));
        case Kind::Settings:
            // A settings-only step holds no data; ChangeStep::swap then exchanges the settings
            // alone.
            return nullptr;
    }
    return nullptr;
}

std::unique_ptr<ChangeStep> ChangeRecorder::finish(std::string name) {
    // before_ and the recorded copies are moved into the step, which is why finish is called once.
    return std::make_unique<ChangeStep>(std::move(name), std::move(before_), finishData());
}

bool ChangeRecorder::leftUnchanged() const {
    // Only whole-table changes are compared; sameSettings also covers encoding and dimensions.
    if (kind_ != Kind::Table || !sameSettings(before_, DocumentSettings::of(doc_))) return false;
    const mDane* now = doc_.getTable();
    // No table before and after counts as unchanged; a table on one side only counts as a change.
    return table_ && now ? sameCells(*table_, *now) : !table_ && !now;
}

void ChangeRecorder::rollback() {
    // A step swapped once takes its change back and is then discarded.
    finish({})->swap(doc_);
}
