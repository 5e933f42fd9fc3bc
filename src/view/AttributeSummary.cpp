/*
 * Builds the "Atrybuty" overview of a ShownTable. valuesOf turns a column, with its edited cells,
 * into codes of its distinct texts, with each code's row count and first row. rowClasses uses the
 * class column's values to give each row a class index and each class a label. Both summary entry
 * points need that RowClasses, so it is built first. summarizeAttribute counts missing cells and
 * distinct texts, decides whether the column is numeric, and builds either a histogram or a
 * top-values chart, whose bars countBars splits by class. summarizeAttributes runs it for every
 * column on a WorkerPool and returns nothing if any column was cancelled.
 */
#include "view/AttributeSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

#include "core/CellNumber.h"
#include "core/ClassLabels.h"
#include "core/Messages.h"
#include "core/WorkerPool.h"

namespace {

// The summaries' own labels, as Windows-1250 bytes; ownText converts them when the document is
// UTF-8.
const std::string kOthers = W("Pozostałe");
const std::string kOtherClasses = W("Pozostałe klasy");
const std::string kAllRows = W("Wszystkie");

// One of the texts above among the document's texts.
std::string ownText(const std::string& text, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? cp1250::toUtf8(text) : text;
}

// Distinct texts numbered in the order they are first offered (an open-addressing table of ids).
class TextCodes {
  public:
    // The slot count is a power of two of at least 16 and at least twice expected, so masking with
    // size - 1 replaces a modulo. For example, expected 100 gives 256 slots.
    explicit TextCodes(std::size_t expected) {
        std::size_t size = 16;
        while (size < 2 * expected) size *= 2;
        slots_.assign(size, kFree);
        texts_.reserve(expected);
    }
    std::uint32_t code(std::string_view text) {
        std::size_t at = std::hash<std::string_view>()(text) & (slots_.size() - 1);
        // Linear probing. A free slot always ends the search, because grow keeps the table at most
        // half full.
        while (slots_[at] != kFree) {
            if (texts_[slots_[at]] == text) return slots_[at];
            at = (at + 1) & (slots_.size() - 1);
        }
        const auto id = std::uint32_t(texts_.size());
        slots_[at] = id;
        texts_.push_back(text);
        // Growing once more than half the slots are used keeps probe chains short.
        if (2 * texts_.size() > slots_.size()) grow();
        return id;
    }
    // Moves the texts out, so code must not be called afterwards. The texts are views and live
    // only as long as the texts they were offered from.
    std::vector<std::string_view> take() { return std::move(texts_); }

  private:
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    void grow() {
        // Doubles the slot array and reinserts every id. Ids keep their numbers, only their slots
        // move.
        std::vector<std::uint32_t> old(slots_.size() * 2, kFree);
        old.swap(slots_);
        for (const std::uint32_t id : old) {
            if (id == kFree) continue;
            std::size_t at = std::hash<std::string_view>()(texts_[id]) & (slots_.size() - 1);
            while (slots_[at] != kFree) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = id;
        }
    }
    std::vector<std::uint32_t> slots_;
    std::vector<std::string_view> texts_;
};

// A column's cells as codes of its distinct texts (its edited cells included), with each code's count and
// first row. The texts point into the snapshot or the shown table's edits.
struct ColumnValues {
    std::vector<std::uint32_t> code;  // by the snapshot's row
    std::vector<std::string_view> texts;
    std::vector<std::uint64_t> count;
    std::vector<std::uint32_t> firstRow;
};

ColumnValues valuesOf(const ShownTable& shown, int shownCol) {
    const int sc = shown.snapshotCol(shownCol);
    const SnapshotColumn& column = shown.snapshot()->column(sc);
    const std::size_t rows = std::size_t(shown.rows());
    ColumnValues v;
    v.code.resize(rows);
    // A coded column offers at most its entry count of texts; a text buffer offers one per row.
    TextCodes codes(column.coded() ? column.entries() : rows);
    if (column.coded()) {
        // Each entry's text once; equal texts of two entries (a cell holding the never-assigned text) share
        // a code.
        std::vector<std::uint32_t> codeOf(column.entries());
        for (std::size_t e = 0; e < codeOf.size(); ++e) codeOf[e] = codes.code(column.entryText(e));
        for (std::size_t r = 0; r < rows; ++r) v.code[r] = codeOf[column.entry(r)];
    } else {
        // A text buffer has one entry per row, so entryText(r) is row r's text.
        for (std::size_t r = 0; r < rows; ++r) v.code[r] = codes.code(column.entryText(r));
    }
    for (const auto& [key, text] : shown.edited())
        if (ShownTable::colOf(key) == sc) v.code[std::size_t(ShownTable::rowOf(key))] = codes.code(text);
    v.texts = codes.take();
    v.count.assign(v.texts.size(), 0);
    v.firstRow.assign(v.texts.size(), 0);
    for (std::size_t r = 0; r < rows; ++r)
        if (v.count[v.code[r]]++ == 0) v.firstRow[v.code[r]] = std::uint32_t(r);
    return v;
}

bool isMissing(std::string_view text, const AttributeSettings& s) {
    // The missing mark, or the text a never-assigned cell shows.
    return text == s.missingMark || text == txt::kEmptyValue;
}

std::string formatNumber(double value, int digits) {
    char text[64];
    // Uses digits significant digits, switching to exponent form when needed. For example, 1234.5
    // with 3 digits gives "1.23e+03".
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// Enough significant digits to tell the edges of bins of this width apart.
int edgeDigits(double min, double max, double width) {
    const double largest = std::max(std::fabs(min), std::fabs(max));
    if (width <= 0 || largest <= 0) return 4;
    // For example, min 0, max 1000 and width 50 give ceil(log10(20)) + 2 = 4 digits, enough to
    // write 950 and 1000. The result is kept within 3 to 15.
    return std::clamp(int(std::ceil(std::log10(largest / width))) + 2, 3, 15);
}

// The values' codes in order: most frequent first, then first met.
std::vector<std::uint32_t> byFrequency(const ColumnValues& v, const std::vector<char>& counted) {
    std::vector<std::uint32_t> order;
    for (std::uint32_t k = 0; k < v.texts.size(); ++k)
        if (counted[k] && v.count[k] > 0) order.push_back(k);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        // Ties go to the earlier first row, so the order does not depend on how the codes were
        // numbered.
        return v.count[a] != v.count[b] ? v.count[a] > v.count[b] : v.firstRow[a] < v.firstRow[b];
    });
    return order;
}

// Counts of each bar by class: barOf[code] is the code's bar, or -1 for none.
std::vector<std::vector<std::uint64_t>> countBars(const ColumnValues& v, const std::vector<int>& barOf,
                                                  std::size_t bars, const RowClasses& classes) {
    const std::size_t k = classes.labels.size();
    std::vector<std::uint64_t> flat(bars * k, 0);
    for (std::size_t r = 0; r < v.code.size(); ++r) {
        const int bar = barOf[v.code[r]];
        // Without a class column ofRow is empty and every row counts toward the single class 0.
        // flat is laid out bar by bar, with k class counts per bar.
        if (bar >= 0) ++flat[std::size_t(bar) * k + (classes.ofRow.empty() ? 0 : classes.ofRow[r])];
    }
    std::vector<std::vector<std::uint64_t>> counts(bars);
    for (std::size_t b = 0; b < bars; ++b) counts[b].assign(flat.begin() + b * k, flat.begin() + (b + 1) * k);
    return counts;
}

void numericFigures(AttributeSummary& s, const ColumnValues& v, const std::vector<double>& number) {
    // Accumulates in long double and uses two passes (mean, then squared deviations) to limit
    // rounding. It is only called for numeric columns, so at least one number exists and n is at
    // least 1.
    long double n = 0, sum = 0;
    bool first = true;
    for (std::size_t k = 0; k < v.texts.size(); ++k) {
        if (v.count[k] == 0 || std::isnan(number[k])) continue;
        // The first number met sets both min and max, since both start at 0.
        s.min = first ? number[k] : std::min(s.min, number[k]);
        s.max = first ? number[k] : std::max(s.max, number[k]);
        first = false;
        n += v.count[k];
        sum += v.count[k] * static_cast<long double>(number[k]);
    }
    const long double mean = sum / n;
    long double squares = 0;
    for (std::size_t k = 0; k < v.texts.size(); ++k) {
        if (v.count[k] == 0 || std::isnan(number[k])) continue;
        const long double d = number[k] - mean;
        squares += v.count[k] * d * d;
    }
    s.mean = double(mean);
    s.sd = n > 1 ? double(std::sqrt(squares / (n - 1))) : 0.0;
}

Distribution histogram(const AttributeSummary& s, const ColumnValues& v, const std::vector<double>& number,
                       const RowClasses& classes) {
    Distribution d;
    d.histogram = true;
    // When all numbers are equal the width would be 0, so a single bin is used and no division
    // happens.
    const int bins = s.max > s.min ? AttributeSummary::kBins : 1;
    const double width = (s.max - s.min) / bins;
    std::vector<int> barOf(v.texts.size(), -1);
    for (std::size_t k = 0; k < v.texts.size(); ++k)
        if (!std::isnan(number[k]))
            barOf[k] = bins == 1 ? 0 : std::min(bins - 1, int((number[k] - s.min) / width));
    const int digits = edgeDigits(s.min, s.max, width);
    for (int b = 0; b < bins; ++b) d.edges.push_back(s.min + b * width);
    // The last edge is s.max itself rather than min + bins * width, so rounding cannot move it.
    d.edges.push_back(s.max);
    for (int b = 0; b < bins; ++b) {
        if (bins == 1) {
            // A single bin is labelled with its one value at full precision.
            d.bars.push_back(formatNumber(s.min, 15));
            break;
        }
        const double low = s.min + b * width, high = b + 1 == bins ? s.max : s.min + (b + 1) * width;
        std::string bar = "[";
        bar += formatNumber(low, digits);
        bar += "; ";
        bar += formatNumber(high, digits);
        // Bins are half-open, and the last one is closed to match the clamp above.
        bar += b + 1 == bins ? "]" : ")";
        d.bars.push_back(std::move(bar));
    }
    d.counts = countBars(v, barOf, d.bars.size(), classes);
    return d;
}

Distribution topValues(const ColumnValues& v, const std::vector<char>& counted, const RowClasses& classes) {
    Distribution d;
    const std::vector<std::uint32_t> order = byFrequency(v, counted);
    std::vector<int> barOf(v.texts.size(), -1);
    const std::size_t shown = std::min<std::size_t>(order.size(), AttributeSummary::kTopValues);
    // Values past the top kTopValues share bar index shown, the "Pozostałe" bar. That bar exists
    // only when such values do. Missing-mark codes are not in order and stay at -1, so they are
    // not counted.
    for (std::size_t i = 0; i < order.size(); ++i) barOf[order[i]] = int(std::min(i, shown));
    for (std::size_t i = 0; i < shown; ++i) d.bars.emplace_back(v.texts[order[i]]);
    if (order.size() > shown) d.bars.push_back(ownText(kOthers, classes.encoding));
    d.counts = countBars(v, barOf, d.bars.size(), classes);
    return d;
}

// Numbers by value first, then texts by their bytes.
bool labelBefore(std::string_view a, std::string_view b) {
    const auto x = cellNumber(a), y = cellNumber(b);
    // Numbers sort before texts. Equal numbers written differently (for example "1" and "1.0")
    // fall back to their bytes, so the order is total.
    if (x && y) return *x != *y ? *x < *y : a < b;
    if (x || y) return bool(x);
    return a < b;
}

}  // namespace

RowClasses rowClasses(const ShownTable& shown, const AttributeSettings& settings) {
    RowClasses classes;
    classes.encoding = settings.encoding;
    // Without a snapshot or a class column in range there is one class, "Wszystkie", and ofRow
    // stays empty.
    if (!shown.snapshot() || settings.classCol < 0 || settings.classCol >= shown.cols()) {
        classes.labels = {ownText(kAllRows, settings.encoding)};
        return classes;
    }
    const ColumnValues v = valuesOf(shown, settings.classCol);
    std::vector<std::uint32_t> present;
    for (std::uint32_t k = 0; k < v.texts.size(); ++k)
        if (v.count[k] > 0) present.push_back(k);
    // The classes kept on their own: all of them, or the most frequent when there are too many.
    std::vector<std::uint32_t> kept = present;
    const bool tooMany = present.size() > std::size_t(RowClasses::kMaxClasses);
    if (tooMany) {
        std::vector<char> all(v.texts.size(), 1);
        // This ranking includes the missing mark, so it can be a class of its own. It keeps
        // kMaxClasses - 1 classes, leaving the last index for "Pozostałe klasy".
        kept = byFrequency(v, all);
        kept.resize(RowClasses::kMaxClasses - 1);
    }
    // In the order of their labels, so that a class keeps its place and colour when the rows move.
    std::sort(kept.begin(), kept.end(),
              [&](std::uint32_t a, std::uint32_t b) { return labelBefore(v.texts[a], v.texts[b]); });
    // Codes not kept default to index kept.size(), which is the "Pozostałe klasy" label when
    // tooMany. Otherwise only codes with no rows get it. The index is at most kMaxClasses, so it
    // fits in a byte.
    std::vector<std::uint8_t> classOf(v.texts.size(), std::uint8_t(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        classOf[kept[i]] = std::uint8_t(i);
        std::string label(v.texts[kept[i]]);
        // When numberedLabel gives a text for the label, it is appended after " = ".
        if (const std::string_view was = numberedLabel(settings.classNumbers, label); !was.empty())
            (label += " = ") += was;
        classes.labels.push_back(std::move(label));
    }
    if (tooMany) classes.labels.push_back(ownText(kOtherClasses, settings.encoding));
    classes.ofRow.resize(v.code.size());
    for (std::size_t r = 0; r < v.code.size(); ++r) classes.ofRow[r] = classOf[v.code[r]];
    return classes;
}

AttributeSummary summarizeAttribute(const ShownTable& shown, int col, const AttributeSettings& settings,
                                    const RowClasses& classes, const std::atomic<bool>* cancel) {
    AttributeSummary s;
    // Cancel is checked once, before any work; a cancelled summary is marked column -1.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
        s.column = -1;
        return s;
    }
    s.column = col;
    if (std::size_t(col) < settings.names.size()) s.name = settings.names[std::size_t(col)];
    s.isClass = col == settings.classCol;
    s.continuous = std::size_t(col) < settings.flags.size() && settings.flags[std::size_t(col)] != 0;
    // Without a snapshot only the name and flags are filled in.
    if (!shown.snapshot()) return s;
    const ColumnValues v = valuesOf(shown, col);
    std::vector<char> counted(v.texts.size(), 0);  // a value, not the missing mark
    // NaN marks codes without a number; numericFigures and histogram skip them.
    std::vector<double> number(v.texts.size(), std::nan(""));
    bool onlyNumbers = true, anyNumber = false;
    for (std::size_t k = 0; k < v.texts.size(); ++k) {
        if (v.count[k] == 0) continue;
        // Missing cells are counted per row, while distinct counts texts.
        if (isMissing(v.texts[k], settings)) {
            s.missing += v.count[k];
            continue;
        }
        counted[k] = 1;
        ++s.distinct;
        if (const auto n = cellNumber(v.texts[k])) {
            number[k] = *n;
            anyNumber = true;
        } else {
            onlyNumbers = false;
        }
    }
    // Needs at least one number, so a column of only missing cells is not numeric.
    s.numeric = onlyNumbers && anyNumber;
    if (s.numeric) numericFigures(s, v, number);
    s.distribution =
        s.numeric && !s.isClass ? histogram(s, v, number, classes) : topValues(v, counted, classes);
    return s;
}

std::vector<AttributeSummary> summarizeAttributes(const ShownTable& shown, const AttributeSettings& settings,
                                                  const RowClasses& classes, int threads,
                                                  const std::atomic<bool>* cancel) {
    // A negative column count gives no summaries.
    std::vector<AttributeSummary> out(std::size_t(std::max(shown.cols(), 0)));
    WorkerPool pool(unsigned(std::max(threads, 1)));
    forEachPart(&pool, out.size(), [&](std::size_t c) {
        // Each call writes only out[c], so the threads never write the same slot.
        out[c] = summarizeAttribute(shown, int(c), settings, classes, cancel);
    });
    for (const AttributeSummary& s : out)
        if (s.column < 0) return {};
    return out;
}
