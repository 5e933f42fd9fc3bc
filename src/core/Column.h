#pragma once
// One column of a table. Each cell is an id into the column's pool of texts, stored in 1, 2 or 4 bytes.
// While the column holds few distinct texts the pool is a dictionary (equal texts share one id); once its
// distinct texts pass a share of its rows it turns into a plain text buffer where each write appends.
// A column whose pool holds its cells' texts in row order stores no ids at all (see CellIds), so a column
// never written costs nothing but itself, and a plain column filled from the top costs its texts and an
// offset each.
//
// A column read from a file whose texts are mostly distinct numbers in plain decimal notation keeps them
// as numbers instead: four bytes a cell (see DecimalCell.h), and the text itself, in the pool, only for a
// cell whose text is no such number. Its texts are the same as ever: the writer and the float matrix
// read the numbers as they are; any other use of its texts first turns it into a plain column once, from
// whichever thread asks first.
//
// A column may carry its attribute's name (empty: none), which travels with it wherever the column goes:
// moved, copied, kept by an undo step, spliced out and back.
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/CellIds.h"
#include "core/DecimalCell.h"
#include "core/PoolOffsets.h"
#include "core/TextIndex.h"

// A column's name, and the labels its values stood for before the class numbering made them numbers: one
// pointer while it has neither (most columns of most tables), a copy when copied.
class ColumnName {
  public:
    ColumnName() = default;
    ColumnName(const ColumnName& o) : info_(o.info_ ? std::make_unique<Info>(*o.info_) : nullptr) {}
    ColumnName(ColumnName&&) noexcept = default;
    ColumnName& operator=(const ColumnName& o) {
        if (this != &o) info_ = o.info_ ? std::make_unique<Info>(*o.info_) : nullptr;
        return *this;
    }
    ColumnName& operator=(ColumnName&&) noexcept = default;

    const std::string& get() const {
        static const std::string kNone;
        return info_ ? info_->name : kNone;
    }
    void set(std::string name) {
        if (!info_ && name.empty()) return;
        held().name = std::move(name);
        dropEmpty();
    }
    // labels()[i]: the label that the number i + 1 stands for; empty when the values are as they were read.
    const std::vector<std::string>& labels() const {
        static const std::vector<std::string> kNone;
        return info_ ? info_->labels : kNone;
    }
    void setLabels(std::vector<std::string> labels) {
        if (!info_ && labels.empty()) return;
        held().labels = std::move(labels);
        dropEmpty();
    }
    std::size_t bytes() const {
        if (!info_) return 0;
        std::size_t n =
            sizeof(Info) + info_->name.capacity() + info_->labels.capacity() * sizeof(std::string);
        for (const std::string& label : info_->labels) n += label.capacity();
        return n;
    }

  private:
    struct Info {
        std::string name;
        std::vector<std::string> labels;
    };
    Info& held() {
        if (!info_) info_ = std::make_unique<Info>();
        return *info_;
    }
    void dropEmpty() {
        if (info_ && info_->name.empty() && info_->labels.empty()) info_.reset();
    }
    std::unique_ptr<Info> info_;
};

class Column {
  public:
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

    explicit Column(std::size_t rows = 0) : ids_(rows) {}
    Column(std::size_t rows, std::string_view fill);

    std::size_t size() const { return ids_.size(); }
    bool assigned(std::size_t r) const {
        ensureTexts();
        return ids_[r] != kUnset;
    }
    // The cell's text; empty for a cell never assigned.
    std::string_view text(std::size_t r) const {
        ensureTexts();
        return ids_[r] == kUnset ? std::string_view() : pool(ids_[r]);
    }
    // The same, a number's text written in room (decimal::kLongestText bytes): a column of numbers stays
    // so.
    std::string_view text(std::size_t r, char* room) const;
    // The texts of rows first .. first + n - 1 into out (empty for a cell never assigned); a large pool's
    // entries are fetched a few rows ahead, and each text's bytes for the caller.
    void texts(std::size_t first, std::size_t n, std::string_view* out) const;
    // The same, the texts of numbers written in room (n * decimal::kLongestText bytes), which out then
    // points into: a column of numbers stays so.
    void texts(std::size_t first, std::size_t n, std::string_view* out, char* room) const;
    // The cell's text, or the fixed empty-value text for a cell never assigned.
    const char* c_str(std::size_t r) const;
    // A column of numbers stays so: a number text is kept as a number, any other text in the pool.
    void set(std::size_t r, std::string_view value) {
        if (numeric()) return setInNumbers(r, value);
        ensureTexts();
        ids_.set(r, intern(value));
    }
    void unset(std::size_t r) {
        if (numeric()) {
            numbers_[r] = 0;
            return;
        }
        ensureTexts();
        ids_.set(r, kUnset);
    }
    // The cell was assigned; a column of numbers stays so.
    bool holds(std::size_t r) const { return numeric() ? numberCell(r) != kUnset : assigned(r); }

    // A column of numbers (see above). Its cells are read as numbers (numberCell, and the texts written in
    // a room) only while no other thread asks for its texts, which would turn it into texts.
    bool numeric() const { return form_.load() == Form::Numbers; }
    // A decimal cell, kUnset, or a cell that names a text (isNumber false), of a column of numbers.
    std::uint32_t numberCell(std::size_t r) const { return ~numbers_[r]; }
    static bool isNumber(std::uint32_t cell) { return cell < kTextCell; }
    // The text of a cell that is not a number, of a column of numbers.
    std::string_view cellText(std::uint32_t cell) const { return poolText(cell & ~kTextCell); }
    // A column being read from a file: when its first texts are mostly distinct numbers in plain decimal
    // notation, it keeps numbers (see above).
    void allowNumbers() { numbersAllowed_ = true; }

    void insertRows(std::size_t pos, std::size_t count);  // new cells are unassigned
    void eraseRows(std::size_t first, std::size_t count);
    void moveRow(std::size_t from, std::size_t to);
    // The cells in a new order (order holds a row for each cell): with gather, cell r takes the cell that
    // was at order[r]; without, the cell that was at r goes to order[r]. A column of numbers stays so.
    void reorder(const std::vector<std::uint32_t>& order, bool gather);
    // New cells are unassigned; storage beyond fewer rows is given back.
    void resize(std::size_t rows);

    // Ids: equal ids mean equal texts; in a dictionary column equal texts also mean equal ids.
    bool isDictionary() const { return dictionary_; }
    std::uint32_t id(std::size_t r) const {
        ensureTexts();
        return ids_[r];
    }
    // The ids of rows first .. first + n - 1 into out.
    void ids(std::size_t first, std::size_t n, std::uint32_t* out) const {
        ensureTexts();
        ids_.get(first, n, out);
    }
    std::size_t poolSize() const {
        ensureTexts();
        return poolEntries();
    }
    // Bytes of the pool's texts, zero terminators included.
    std::size_t poolBytes() const {
        ensureTexts();
        return chars_.size();
    }
    // Those bytes: every text of the pool, each followed by a zero byte. A column of numbers gives the
    // texts of its cells that are no numbers; its numbers' texts hold kNumberChars only.
    std::string_view poolChars() const { return std::string_view(chars_.data(), chars_.size()); }
    static constexpr std::string_view kNumberChars = "-.0123456789";
    std::string_view pool(std::uint32_t id) const {
        ensureTexts();
        return poolText(id);
    }
    // The id of a text, added to the pool when new (or always, in a plain column).
    std::uint32_t intern(std::string_view value);
    // Sets rows first .. first + count - 1 to the texts given, as set() would one by one; the lookups of
    // a dictionary column overlap their memory accesses.
    void setRun(std::size_t first, const std::string_view* values, std::size_t count);
    void setId(std::size_t r, std::uint32_t id) {
        ensureTexts();
        ids_.set(r, id);
    }

    // Room for a pool of texts holding bytes in all, with cells wide enough for their ids; only while the
    // pool is empty (a column about to be filled from a list of texts).
    void reservePool(std::size_t texts, std::size_t bytes);

    // Forgets every text and cell while keeping the storage (a column about to be refilled, row by row,
    // with texts of the same kind): cells read as unset until written again.
    void clearPool();

    // A column about to receive mostly distinct texts (computed numbers) skips the dictionary; only while
    // the pool is empty.
    void preferPlain() {
        if (!numeric() && poolSize() == 0) becomePlain();
    }

    // Drops the dictionary's index (a column just read, whose texts are mostly looked up by id from now
    // on); the next text set on the column builds it again.
    void releaseIndex() { index_.clear(); }

    // A large column being filled from the top: once its distinct texts pass an eighth of its rows, the
    // rest is appended as to a plain column (so that no hash index grows with the rows, for every such
    // column of a table at once), and settle() builds the dictionary afterwards, one column at a time.
    void deferDictionary();
    // After a deferred fill: a dictionary again when the column's distinct texts are at most half its rows;
    // otherwise it stays plain. Its index is not kept.
    void settle();

    // The rows of parts one after another, as one column (the parts are used up), each row's text as it
    // was: dictionaries join into one whose texts stand in order of first occurrence, columns of numbers
    // into one of numbers, any other parts into a plain column; settle() then decides as for a column read
    // in one piece. A file read in parts by several threads is put together so.
    static Column joined(std::vector<Column> parts);

    // Memory held by the column, for the benchmarks and the tests of the storage rules.
    std::size_t bytes() const;

    // The attribute's name, bytes in the document's encoding; empty when the column has none.
    const std::string& name() const { return name_.get(); }
    void setName(std::string name) { name_.set(std::move(name)); }
    // The labels the column's numbers stand for (classLabels()[i] for the number i + 1), the document's
    // bytes: kept when the class numbering replaced the labels by numbers; empty otherwise.
    const std::vector<std::string>& classLabels() const { return name_.labels(); }
    void setClassLabels(std::vector<std::string> labels) { name_.setLabels(std::move(labels)); }

  private:
    std::size_t poolEntries() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }
    std::string_view poolText(std::uint32_t id) const {
        const std::uint64_t start = offsets_[id];
        return std::string_view(chars_.data() + start, offsets_[id + 1] - start - 1);
    }
    // A column of numbers becomes a plain column (its texts written out) before its texts are handed out.
    void ensureTexts() const {
        if (form_.load() != Form::Texts) const_cast<Column*>(this)->writeOutNumbers();
    }
    void writeOutNumbers();
    // After the first texts of a read column: numbers from now on, when they are mostly numbers.
    void considerNumbers(std::size_t cells);
    void fillNumbers(std::size_t first, const std::string_view* values, std::size_t count);
    void setInNumbers(std::size_t r, std::string_view value);
    void settleNumbers();
    void joinNumbers(std::vector<Column>& parts);
    void joinDictionaries(std::vector<Column>& parts);
    void joinTexts(std::vector<Column>& parts);
    std::uint32_t append(std::string_view value);
    std::uint32_t internHashed(std::string_view value, std::uint64_t h);
    void becomePlain();
    void compact();
    void fillRun(std::size_t first, const std::string_view* values, std::size_t count);
    double expectedDistinct(std::size_t cells) const;
    void widenFor(double distinct);  // cells wide enough for that many distinct texts
    void planPool(std::size_t cells);

    static constexpr std::size_t kWidthProbe = 255;  // ids 0 .. 254 fit in a byte
    // A column of numbers is told by its first cells; it stays so while no more than a quarter of its
    // cells, from kNumbersProbe on, are texts that are no such number.
    static constexpr std::size_t kNumbersProbe = 4096;
    // A dictionary of a short column (a wide table of a few rows) is searched entry by entry: a hash
    // index would cost more than the column.
    static constexpr std::size_t kScanLimit = 16;
    bool scanned() const { return ids_.size() <= kScanLimit && poolSize() <= kScanLimit; }
    void rebuildIndex();

    using Chars = BigString;

    // The form of the cells: texts (ids_ into the pool), or numbers (numbers_; ids_ then holds no cell).
    // While a column of numbers is being turned into texts it is Writing; other threads wait for Texts.
    enum class Form : unsigned char { Texts, Numbers, Writing };
    struct FormFlag {
        std::atomic<Form> form{Form::Texts};
        FormFlag() = default;
        FormFlag(const FormFlag& other) noexcept : form(other.form.load()) {}
        FormFlag& operator=(const FormFlag& other) noexcept {
            form.store(other.form.load());
            return *this;
        }
        Form load() const { return form.load(std::memory_order_acquire); }
    };
    static constexpr std::uint32_t kTextCell = 0x80000000u;  // a cell of numbers_ that names a text

    CellIds ids_;                       // none, or 1, 2 or 4 bytes a cell, as the largest id needs
    Chars chars_;                       // texts, each followed by a zero byte
    PoolOffsets offsets_;               // start of each pool entry, plus one past the last
    TextIndex index_;                   // dictionary of the pool while dictionary_
    BigVector<std::uint32_t> numbers_;  // the cells of a column of numbers, each inverted (zeros: unset)
    FormFlag form_;
    bool dictionary_ = true;
    bool deferred_ = false;        // plain until settle() makes it a dictionary
    bool numbersAllowed_ = false;  // the first texts may make it a column of numbers
    ColumnName name_;
};

// Vectors of columns move their columns when they grow, never copy them.
static_assert(std::is_nothrow_move_constructible_v<Column> && std::is_nothrow_move_assignable_v<Column>);
