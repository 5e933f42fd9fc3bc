/*
 * Edits a dataset's cells a block at a time and reorders its rows by one column, and hands each
 * edit back as a change step with a batch command to replay it. Clearing and pasting first check
 * whether any cell would change, then create a ChangeRecorder on the block before writing. Sorting
 * turns each cell into a key (number, text or missing) and ranks the keys, with texts in an
 * alphabetical order over Windows-1250 bytes. It then counting-sorts the rows by rank into a
 * RowOrder, which gatherRows applies.
 */
#include "dataset/BlockSteps.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "core/CellNumber.h"
#include "core/Messages.h"
#include "core/TabBlock.h"
#include "core/TextMessage.h"
#include "dataset/Operations.h"
#include "dataset/Replay.h"

namespace {

// ---- alphabetical order of Windows-1250 texts ----

// The letters in Polish alphabetical order, each as its small and capital Windows-1250 byte.
constexpr unsigned char kAlphabet[][2] = {
    {'a', 'A'},   {0xB9, 0xA5}, {'b', 'B'}, {'c', 'C'}, {0xE6, 0xC6}, {'d', 'D'},   {'e', 'E'},
    {0xEA, 0xCA}, {'f', 'F'},   {'g', 'G'}, {'h', 'H'}, {'i', 'I'},   {'j', 'J'},   {'k', 'K'},
    {'l', 'L'},   {0xB3, 0xA3}, {'m', 'M'}, {'n', 'N'}, {0xF1, 0xD1}, {'o', 'O'},   {0xF3, 0xD3},
    {'p', 'P'},   {'q', 'Q'},   {'r', 'R'}, {'s', 'S'}, {0x9C, 0x8C}, {'t', 'T'},   {'u', 'U'},
    {'v', 'V'},   {'w', 'W'},   {'x', 'X'}, {'y', 'Y'}, {'z', 'Z'},   {0x9F, 0x8F}, {0xBF, 0xAF},
};

// A byte's place in the order: the other characters by their bytes, the letters after them, small and
// capital alike, and the bytes above 127 that are no Polish letter after those.
constexpr std::array<std::uint16_t, 256> makeWeights() {
    std::array<std::uint16_t, 256> w{};
    // Bytes below 128 weigh their own value and the others weigh 0x200 plus the byte, so any byte
    // above 127 that the next loop leaves alone sorts after every letter.
    for (int b = 0; b < 256; ++b) w[std::size_t(b)] = std::uint16_t(b < 128 ? b : 0x200 + b);
    for (std::size_t i = 0; i < std::size(kAlphabet); ++i)
        for (const unsigned char b : kAlphabet[i]) w[b] = std::uint16_t(0x100 + i);
    return w;
}
constexpr std::array<std::uint16_t, 256> kWeights = makeWeights();

// Negative, zero or positive as a comes before, with or after b.
int compareTexts(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto wa = kWeights[static_cast<unsigned char>(a[i])];
        const auto wb = kWeights[static_cast<unsigned char>(b[i])];
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // This is reached only when the weights tie everywhere and the lengths agree; the byte
    // comparison then puts "Ab" before "ab".
    return a.compare(b);  // only the case differs
}

// ---- sort keys ----

enum class Kind : std::uint8_t { Number, Text, Missing };

struct SortKey {
    Kind kind;
    double number;
    std::string_view text;
};

// Kinds are ordered first, numbers before texts before missing cells, so a number is never
// compared with a text.
int compareKeys(const SortKey& a, const SortKey& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == Kind::Number) return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    if (a.kind == Kind::Text) return compareTexts(a.text, b.text);
    return 0;
}

// A cell never assigned and one equal to the missing mark give the same key; a text that
// cellNumber reads as a number keys by its value, so "10" sorts after "9".
SortKey keyOf(std::string_view text, bool assigned, std::string_view missing) {
    if (!assigned || text == missing) return {Kind::Missing, 0, {}};
    if (const auto number = cellNumber(text)) return {Kind::Number, *number, {}};
    return {Kind::Text, 0, text};
}

// Ranks of the keys: equal keys share a rank, ranks grow with the order; the missing cells' rank is the
// largest.
std::vector<std::uint32_t> ranks(const std::vector<SortKey>& keys, SortOrder order) {
    std::vector<std::uint32_t> index(keys.size());
    std::iota(index.begin(), index.end(), 0u);
    std::sort(index.begin(), index.end(),
              [&](std::uint32_t a, std::uint32_t b) { return compareKeys(keys[a], keys[b]) < 0; });
    std::vector<std::uint32_t> rank(keys.size());
    // For ascending keys [5, "x", 5, missing], the sorted rows 0, 2, 1, 3 give ranks 0, 1, 0, 2
    // and present 2. Descending maps the present ranks through 1 - rank to 1, 0, 1, 2, so the
    // missing key keeps the largest rank.
    std::uint32_t next = 0, present = 0;
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (i > 0 && compareKeys(keys[index[i - 1]], keys[index[i]]) != 0) ++next;
        rank[index[i]] = next;
        // present ends as one more than the largest rank of a non-missing key, because missing
        // keys sort last.
        if (keys[index[i]].kind != Kind::Missing) present = next + 1;
    }
    if (order == SortOrder::Descending)
        for (std::size_t v = 0; v < keys.size(); ++v)
            if (keys[v].kind != Kind::Missing) rank[v] = present - 1 - rank[v];
    return rank;
}

// The rows ordered by their values' ranks, equal ranks in row order (a counting sort).
RowOrder byRank(const std::vector<std::uint32_t>& rankOfValue, const std::vector<std::uint32_t>& valueOfRow) {
    const std::uint32_t top =
        rankOfValue.empty() ? 0 : *std::max_element(rankOfValue.begin(), rankOfValue.end());
    // Counts go in at rank + 1, and the running sum makes start[k] the first output place of rank
    // k. Rows ranked [1, 0, 1] count [0, 1, 2], sum to [0, 1, 3] and fill order as [1, 0, 2];
    // placing rows in increasing r keeps equal ranks in row order.
    std::vector<std::uint32_t> start(std::size_t(top) + 2, 0);
    for (const std::uint32_t v : valueOfRow) ++start[rankOfValue[v] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    RowOrder order(valueOfRow.size());
    for (std::size_t r = 0; r < valueOfRow.size(); ++r)
        order[start[rankOfValue[valueOfRow[r]]]++] = std::uint32_t(r);
    return order;
}

bool isIdentity(const RowOrder& order) {
    for (std::size_t r = 0; r < order.size(); ++r)
        if (order[r] != r) return false;
    return true;
}

// ---- blocks ----

// A block's cells in the table: rows x cols from (row, col), 0-based.
struct TableCells {
    int row = 0, col = 0, rows = 0, cols = 0;
};

// The corners are 1-based and may come in either order: top 5 and bottom 2 on a 3-row table give
// row 1 and 2 rows. A block wholly past the table gets 0 rows or columns, so no cell is visited.
TableCells clamped(const CellBlock& b, const mDane& t) {
    const int top = std::max(std::min(b.top, b.bottom) - 1, 0),
              left = std::max(std::min(b.left, b.right) - 1, 0);
    const int bottom = std::min(std::max(b.top, b.bottom), t.rows());
    const int right = std::min(std::max(b.left, b.right), t.cols());
    return {top, left, std::max(bottom - top, 0), std::max(right - left, 0)};
}

// A cell never assigned matches nothing, not even the missing mark, so writing the mark there
// counts as a change.
bool holds(const mDane& t, int row, int col, std::string_view text) {
    return t.assigned(row, col) && t.text(row, col) == text;
}

std::string tooLarge(const TabBlock& block, int row, int col, const mDane& t) {
    using std::to_string;
    return txt::kBlockHead + to_string(block.rows) + txt::kBlockBy + to_string(block.cols) + txt::kBlockFrom +
           to_string(row + 1) + "*" + to_string(col + 1) + txt::kBlockTable + to_string(t.rows()) +
           txt::kBlockRows + to_string(t.cols()) + txt::kBlockCols;
}

}  // namespace

std::unique_ptr<ChangeStep> clearBlockStep(mApp& doc, const CellBlock& block) {
    const mDane* t = doc.getTable();
    if (!t || !t->hasData()) return nullptr;
    const TableCells b = clamped(block, *t);
    const std::string mark(t->option.missingMark.view());
    bool changes = false;
    // The scan stops at the first cell that would change; a block that already holds only missing
    // marks makes no step and records nothing.
    for (int c = b.col; c < b.col + b.cols && !changes; ++c)
        for (int r = b.row; r < b.row + b.rows && !changes; ++r) changes = !holds(*t, r, c, mark);
    if (!changes) return nullptr;
    // The recorder is created before any write, so it sees the block as it was.
    ChangeRecorder before = ChangeRecorder::block(doc, b.row, b.col, b.rows, b.cols);
    mDane& table = *doc.getTable();
    for (int c = b.col; c < b.col + b.cols; ++c)
        for (int r = b.row; r < b.row + b.rows; ++r) table.setText(r, c, mark);
    // The replay ranges are 1-based and inclusive, as the grid numbers them.
    return withReplay(before.finish(changeName(Operation::ClearCells)),
                      {batchCommand(Operation::ClearCells),
                       {"--rows", replay::range(b.row + 1, b.row + b.rows), "--columns",
                        replay::range(b.col + 1, b.col + b.cols)}});
}

std::unique_ptr<ChangeStep> pasteBlockStep(mApp& doc, std::string_view text, int row, int col) {
    const mDane* t = doc.getTable();
    if (!t || !t->hasData()) return nullptr;
    const TabBlock block = parseTabBlock(text);
    // Both refusals come before the recorder and before any write, so a refused paste leaves the
    // table unchanged.
    if (block.rows == 0 || block.cols == 0) throw TextMessage(txt::kBlockEmpty);
    if (row < 0 || col < 0 || row + block.rows > t->rows() || col + block.cols > t->cols())
        throw TextMessage(tooLarge(block, row, col, *t));
    const std::string mark(t->option.missingMark.view());
    // An empty block cell reads as the missing mark, both in the change test and in the writes.
    auto textAt = [&](int r, int c) -> std::string_view {
        const std::string& cell = block.at(r, c);
        return cell.empty() ? std::string_view(mark) : std::string_view(cell);
    };
    bool changes = false;
    for (int r = 0; r < block.rows && !changes; ++r)
        for (int c = 0; c < block.cols && !changes; ++c) changes = !holds(*t, row + r, col + c, textAt(r, c));
    if (!changes) return nullptr;
    ChangeRecorder before = ChangeRecorder::block(doc, row, col, block.rows, block.cols);
    mDane& table = *doc.getTable();
    for (int c = 0; c < block.cols; ++c)
        for (int r = 0; r < block.rows; ++r) table.setText(row + r, col + c, textAt(r, c));
    Replay replay{batchCommand(Operation::PasteBlock),
                  {"--row", replay::number(row + 1), "--column", replay::number(col + 1)}};
    // The replay keeps the pasted text itself, because the block is not in its arguments.
    replay.input = std::string(text);
    return withReplay(before.finish(changeName(Operation::PasteBlock)), std::move(replay));
}

RowOrder sortedOrder(const mDane& t, int col, SortOrder order) {
    // An empty order, from a table without data or a column out of range, makes sortStep return no
    // step.
    if (!t.hasData() || col < 0 || col >= t.cols()) return {};
    const Column& column = t.column(col);
    const std::string_view missing = t.option.missingMark.view();
    const std::size_t rows = std::size_t(t.rows());
    std::vector<SortKey> keys;
    std::vector<std::uint32_t> valueOfRow(rows);
    if (column.isDictionary()) {
        // Each distinct text once, then the cells never assigned.
        const auto unset = std::uint32_t(column.poolSize());
        keys.reserve(column.poolSize() + 1);
        for (std::uint32_t id = 0; id < unset; ++id) keys.push_back(keyOf(column.pool(id), true, missing));
        keys.push_back(keyOf({}, false, missing));
        for (std::size_t r = 0; r < rows; ++r) valueOfRow[r] = column.assigned(r) ? column.id(r) : unset;
    } else {
        // A column of numbers stays so: its numbers are written in room a run at a time (a number's key
        // keeps its value, never its text).
        const bool numbers = column.numeric();
        keys.reserve(rows);
        constexpr std::size_t kRun = 1024;
        std::string_view run[kRun];
        // room holds one run's number texts and each run overwrites it, so the views in run last
        // only until the next run is fetched.
        std::vector<char> room(numbers ? kRun * decimal::kLongestText : 0);
        for (std::size_t first = 0; first < rows; first += kRun) {
            const std::size_t n = std::min(kRun, rows - first);
            if (numbers)
                column.texts(first, n, run, room.data());
            else
                column.texts(first, n, run);  // fetched ahead: the rows may be in any order of the texts
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t r = first + k;
                // An empty text still counts as assigned when the column marks the cell as set, so
                // the empty view alone does not make it missing.
                const bool assigned = !run[k].empty() ||
                                      (numbers ? column.numberCell(r) != Column::kUnset : column.assigned(r));
                keys.push_back(keyOf(run[k], assigned, missing));
                valueOfRow[r] = std::uint32_t(r);
            }
        }
    }
    return byRank(ranks(keys, order), valueOfRow);
}

std::unique_ptr<ChangeStep> sortStep(mApp& doc, int col, SortOrder order) {
    const mDane* t = doc.getTable();
    if (!t) return nullptr;
    RowOrder rows = sortedOrder(*t, col, order);
    // There is no step when sortedOrder gives nothing or the rows already stand in that order; the
    // recorder is created before gatherRows moves the rows.
    if (rows.empty() || isIdentity(rows)) return nullptr;
    ChangeRecorder before = ChangeRecorder::reordered(doc, rows);
    gatherRows(*doc.getTable(), rows, doc.threads());
    return withReplay(before.finish(changeName(Operation::SortRows)),
                      {batchCommand(Operation::SortRows),
                       {"--column", replay::number(col + 1), "--order",
                        order == SortOrder::Ascending ? "ascending" : "descending"}});
}
