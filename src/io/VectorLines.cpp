/*
 * Writes a table's rows as text lines into a growing buffer, a block of rows at a time. Each line
 * is an optional label, the start text, the cells joined by the separator, the stop text, an
 * optional trailing label and the vector end. planColumns chooses once how each column is written.
 * gather reads a block column by column and sums each line's length. put keeps the rows that fit
 * under the byte limit and has place write them.
 */
#include "io/VectorLines.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "io/CellQuoting.h"

namespace {

constexpr std::size_t kPlainStride = 256;    // a full block's columns lie stride + 8 cells apart
constexpr std::uint32_t kChunkedPool = 256;  // a dictionary of at most this many texts is handed in chunks

// Returns the end of what it copied, so copies chain: copy(copy(at, a), b) writes a, then b.
char* copy(char* at, std::string_view s) {
    if (!s.empty()) std::memcpy(at, s.data(), s.size());  // an empty view may hold no address
    return at + s.size();
}

}  // namespace

// ids_ and texts_ hold one slice of stride_ cells per column, column c's at c * stride_;
// lineBytes_ and at_ hold one entry per row of a block.
VectorLines::VectorLines(const mDane& table, const Parts& parts, std::size_t blockRows,
                         const CellQuoting* quoting)
    : table_(table),
      parts_(parts),
      quoting_(quoting),
      width_(std::size_t(std::max(table.cols(), 0))),
      stride_(blockRows == kPlainStride ? kPlainStride + 8 : blockRows),
      blockRows_(blockRows),
      ids_(width_ * stride_),
      texts_(width_ * stride_),
      lineBytes_(blockRows),
      at_(blockRows) {
    planColumns();
}

// Quoting takes precedence, then numbers. A dictionary column of at most kChunkedPool texts
// becomes Chunks only if every text plus the separator after it fits in kChunk bytes; otherwise it
// stays Texts. The last column has no separator after it.
void VectorLines::planColumns() {
    plans_.resize(width_);
    for (std::size_t c = 0; c < width_; ++c) {
        const Column& col = table_.column(int(c));
        Plan& plan = plans_[c];
        const std::string_view after = c + 1 < width_ ? parts_.separator : std::string_view();
        plan.kind = Kind::Texts;
        if (quoting_ && quoting_->column(int(c))) {
            plan.kind = Kind::Quoted;
            continue;
        }
        if (col.numeric()) {
            plan.kind = Kind::Numbers;
            continue;
        }
        if (!col.isDictionary() || col.poolSize() > kChunkedPool) continue;
        const std::uint32_t pool = std::uint32_t(col.poolSize());
        // There is one chunk per dictionary text plus one more, at index pool, for unset cells:
        // the separator alone. For example, texts "a" and "bb" with separator "," give the chunks
        // "a,", "bb," and ",".
        plan.chunks.resize(pool + 1);
        bool fits = true;
        for (std::uint32_t id = 0; id <= pool && fits; ++id) {
            const std::string_view text = id < pool ? col.pool(id) : std::string_view();
            Chunk& chunk = plan.chunks[id];
            fits = text.size() + after.size() <= kChunk;
            if (!fits) break;
            copy(copy(chunk.bytes, text), after);
            chunk.length = std::uint32_t(text.size() + after.size());
        }
        if (fits) plan.kind = Kind::Chunks;
    }
}

// Counts the row number's decimal digits by dividing by ten: firstRow 1 and row 99 give 100, hence
// 3 digits, plus the base's length.
std::size_t VectorLines::labelLength(std::size_t row) const {
    std::size_t n = 1;
    for (long long v = parts_.firstRow + (long long)row; v >= 10; v /= 10) ++n;
    return parts_.labelBase.size() + n;
}

char* VectorLines::putLabel(char* at, std::size_t row) const {
    at = copy(at, parts_.labelBase);
    return std::to_chars(at, at + 24, parts_.firstRow + (long long)row).ptr;
}

// For block rows first .. first + n - 1, fills each column's slice of ids_ or texts_ and adds each
// cell's bytes, with its separator, to lineBytes_, which starts from zero. The views gathered here
// must stay valid until place writes them.
void VectorLines::gather(std::size_t first, std::size_t n) {
    std::fill(lineBytes_.begin(), lineBytes_.end(), 0);
    quoted_.clear();
    for (std::size_t c = 0; c < width_; ++c) {
        const Column& col = table_.column(int(c));
        const Plan& plan = plans_[c];
        const std::size_t after = c + 1 < width_ ? parts_.separator.size() : 0;
        std::uint32_t* ids = ids_.data() + c * stride_;
        switch (plan.kind) {
            case Kind::Chunks: {
                col.ids(first, n, ids);
                const std::uint32_t unset = std::uint32_t(plan.chunks.size() - 1);
                for (std::size_t k = 0; k < n; ++k) {
                    if (ids[k] == Column::kUnset) ids[k] = unset;
                    lineBytes_[k] += plan.chunks[ids[k]].length;
                }
                break;
            }
            case Kind::Numbers:
                for (std::size_t k = 0; k < n; ++k) {
                    // The number cell is kept in ids for place. A number's length comes from
                    // decimal::length; an unset cell adds nothing, and any other cell adds its
                    // text's size.
                    const std::uint32_t cell = ids[k] = col.numberCell(first + k);
                    lineBytes_[k] += after + (Column::isNumber(cell)   ? decimal::length(cell)
                                              : cell == Column::kUnset ? 0
                                                                       : col.cellText(cell).size());
                }
                break;
            case Kind::Texts: {
                std::string_view* texts = texts_.data() + c * stride_;
                col.texts(first, n, texts);
                for (std::size_t k = 0; k < n; ++k) lineBytes_[k] += texts[k].size() + after;
                break;
            }
            case Kind::Quoted: {
                std::string_view* texts = texts_.data() + c * stride_;
                // Number cells are formatted into this room, row k's at k * kLongestText, so it
                // must hold n of them.
                if (numberTexts_.size() < n * decimal::kLongestText)
                    numberTexts_.resize(n * decimal::kLongestText);
                col.texts(first, n, texts, numberTexts_.data());
                for (std::size_t k = 0; k < n; ++k) {
                    texts[k] = quoting_->put(texts[k], quoted_.emplace_back());
                    if (texts[k].data() == numberTexts_.data() + k * decimal::kLongestText)
                        texts[k] = quoted_.back().assign(texts[k]);  // the room serves the next column
                    lineBytes_[k] += texts[k].size() + after;
                }
                break;
            }
        }
    }
}

// Adds the lines of rows first .. last - 1 while the buffer's used bytes stay within limit, and
// returns the first row left out (last when all fit). A block is gathered whole, but only its
// leading rows that fit are placed. For example, with blockRows_ 256, a limit reached at the sixth
// row of the block from 256 returns 261.
int VectorLines::put(int first, int last, std::size_t limit) {
    const bool labels = parts_.labelPos != LabelPosition::None;
    // These bytes are the same for every line: start, stop, vector end and, when the label comes
    // first, the separator after the label. Only the label's digits vary by row.
    const std::size_t fixed = parts_.start.size() + parts_.stop.size() + parts_.vectorEnd.size() +
                              (parts_.labelPos == LabelPosition::Before ? parts_.separator.size() : 0);
    for (std::size_t block = std::size_t(first); block < std::size_t(last); block += blockRows_) {
        const std::size_t n = std::min(std::size_t(last) - block, blockRows_);
        gather(block, n);
        std::size_t rows = 0, total = 0;
        for (; rows < n; ++rows) {
            std::size_t& line = lineBytes_[rows];
            line += fixed + (labels ? labelLength(block + rows) : 0);
            if (used_ + total + line > limit) break;
            total += line;
        }
        // The buffer keeps kChunk bytes to spare beyond the lines to be placed, and at least
        // doubles whenever it grows.
        if (buffer_.size() < used_ + total + kChunk)
            buffer_.resize(std::max(2 * buffer_.size(), used_ + total + kChunk));
        place(block, rows);
        used_ += total;
        if (rows < n) return int(block + rows);
    }
    return last;
}

// The lines of block rows first .. first + rows - 1 at the end of the buffer, their lengths known: each
// row's beginning, then the cells column by column, then each row's end. A chunk may write past its text
// into what the same line holds after it, never past the line.
void VectorLines::place(std::size_t first, std::size_t rows) {
    // Each line's beginning is written first and at_ is set to where its first cell goes.
    // lineBytes_ then turns from a length into the line's end offset, the bound that a chunk's
    // full copy checks.
    char* p = buffer_.data() + used_;
    for (std::size_t k = 0; k < rows; ++k) {
        char* at = p;
        if (parts_.labelPos == LabelPosition::Before) at = copy(putLabel(at, first + k), parts_.separator);
        at_[k] = copy(at, parts_.start);
        p += lineBytes_[k];
        lineBytes_[k] = std::size_t(p - buffer_.data());  // now where the line ends
    }
    const char* const base = buffer_.data();
    for (std::size_t c = 0; c < width_; ++c) {
        const Column& col = table_.column(int(c));
        const Plan& plan = plans_[c];
        const std::string_view after = c + 1 < width_ ? parts_.separator : std::string_view();
        const std::uint32_t* ids = ids_.data() + c * stride_;
        switch (plan.kind) {
            case Kind::Chunks:
                for (std::size_t k = 0; k < rows; ++k) {
                    const Chunk& chunk = plan.chunks[ids[k]];
                    char* at = at_[k];
                    // A full, fixed-size kChunk copy is made only when it ends within the line.
                    // Its bytes past the chunk's length are overwritten by the next cell or by the
                    // line's end, both written later at higher addresses.
                    if (at + kChunk <= base + lineBytes_[k])
                        std::memcpy(at, chunk.bytes, kChunk);
                    else
                        std::memcpy(at, chunk.bytes, chunk.length);
                    at_[k] = at + chunk.length;
                }
                break;
            case Kind::Numbers:
                for (std::size_t k = 0; k < rows; ++k) {
                    const std::uint32_t cell = ids[k];
                    char* at = at_[k];
                    if (Column::isNumber(cell))
                        at += decimal::format(cell, at);
                    else if (cell != Column::kUnset)
                        at = copy(at, col.cellText(cell));
                    at_[k] = copy(at, after);
                }
                break;
            case Kind::Texts:
            case Kind::Quoted: {
                const std::string_view* texts = texts_.data() + c * stride_;
                for (std::size_t k = 0; k < rows; ++k) at_[k] = copy(copy(at_[k], texts[k]), after);
                break;
            }
        }
    }
    // The line ends are written last, after every cell, so they cover any spill from the last
    // column's chunk.
    for (std::size_t k = 0; k < rows; ++k) {
        char* at = copy(at_[k], parts_.stop);
        if (parts_.labelPos == LabelPosition::After) at = putLabel(at, first + k);
        copy(at, parts_.vectorEnd);
    }
}
