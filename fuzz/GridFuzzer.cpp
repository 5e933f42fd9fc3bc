// libFuzzer harness of what the desktop grid shows: the snapshot of a table (its texts, each column's few
// widest texts by the characters' advances). Each input is a table: rows end with a line feed, cells with a
// tab, a short row leaves cells never assigned; the first byte seeds the advances. Besides what the
// sanitizers catch, the harness stops when the snapshot shows another text than the table's, or when a
// column's widest texts are not the column's own, distinct, widest first, or miss the widest of all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Messages.h"
#include "core/mDane.h"
#include "view/GridSnapshot.h"

namespace {

[[noreturn]] void fail(const char* what, int col) {
    std::fprintf(stderr, "morvel-fuzz-grid: %s (column %d)\n", what, col + 1);
    std::abort();
}

std::vector<std::vector<std::string_view>> rowsOf(std::string_view text) {
    std::vector<std::vector<std::string_view>> rows;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::string_view> cells;
        const std::string_view line = text.substr(from, end - from);
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            cells.push_back(
                line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        rows.push_back(std::move(cells));
        from = end + 1;
    }
    return rows;
}

std::uint64_t estimate(std::string_view text, const CharWidths& widths) {
    std::uint64_t sum = 0;
    for (const char ch : text) sum += widths[static_cast<unsigned char>(ch)];
    return sum;
}

std::string_view shown(const mDane& t, int r, int c) {
    return t.assigned(r, c) ? t.text(r, c) : std::string_view(txt::kEmptyValue);
}

void checkColumn(const mDane& t, const GridSnapshot& s, int c, const CharWidths& widths) {
    std::set<std::string_view> texts;
    std::uint64_t widest = 0;
    for (int r = 0; r < t.rows(); ++r) {
        if (s.text(r, c) != shown(t, r, c)) fail("the snapshot shows another text", c);
        texts.insert(shown(t, r, c));
        widest = std::max(widest, estimate(shown(t, r, c), widths));
    }
    const std::vector<std::string_view> picked = s.widestTexts(c);
    if (picked.empty() || picked.size() > GridSnapshot::kWidestTexts) fail("no widest texts, or too many", c);
    std::set<std::string_view> seen;
    std::uint64_t last = ~std::uint64_t(0);
    for (const std::string_view p : picked) {
        if (!texts.count(p)) fail("a widest text that no cell holds", c);
        if (!seen.insert(p).second) fail("a widest text twice", c);
        const std::uint64_t e = estimate(p, widths);
        if (e > last) fail("the widest texts out of order", c);
        last = e;
    }
    if (estimate(picked.front(), widths) != widest) fail("the widest text missed", c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    CharWidths widths{};
    for (std::size_t b = 0; b < widths.size(); ++b)
        widths[b] = std::uint16_t(1 + (b * 131 + data[0] * 7) % 23);
    const auto rows = rowsOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::size_t cols = 0;
    for (const auto& row : rows) cols = std::max(cols, row.size());
    if (rows.empty() || cols == 0 || rows.size() * cols > (std::size_t(1) << 22)) return 0;
    mDane table(int(rows.size()), int(cols));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) table.setText(int(r), int(c), rows[r][c]);
    const auto snapshot = GridSnapshot::build(&table, {}, &widths);
    if (snapshot->rows() != table.rows() || snapshot->cols() != table.cols()) fail("the snapshot's size", -1);
    for (int c = 0; c < table.cols(); ++c) checkColumn(table, *snapshot, c, widths);
    return 0;
}
