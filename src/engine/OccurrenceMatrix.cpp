/*
 * Builds the occurrence matrix. gatherClasses turns the class column into class rows with case
 * counts. Then countColumn codes and counts every other column per (class, value) pair, possibly
 * on several pool threads at once, with an optional callback for each finished column.
 * buildOccurrenceMatrix stores the result in the context's work tables. appendOccurrenceDump
 * writes the matrix out as text, padding each class to the matrix's capacity.
 */
#include "engine/OccurrenceMatrix.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include "core/Messages.h"
#include "engine/EngineSteps.h"

namespace engine {

namespace {

// The class rows: one per distinct label in order of first occurrence, count = n(k).
std::vector<int> gatherClasses(const mDane& t, OccurrenceMatrix& m, ColumnCodes& classCodes) {
    classCodes = symbolCodes(t, m.classCol);
    std::vector<int> classOf(classCodes.values.size());
    for (std::size_t k = 0; k < classCodes.values.size(); ++k)
        classOf[k] = m.classes.addNew(classCodes.values[k], m.classCol);  // codes are distinct texts
    // classOf turns a row's class code into its class row.
    for (std::uint32_t code : classCodes.code) ++m.classes.count(std::size_t(classOf[code]));
    return classOf;
}

// Column c's values (slot = code, count = n(v, c)) and its (class, value) pairs in the order first met,
// with the row where each was first met and the pair of each row.
void countColumn(const ColumnCodes& cc, int c, const std::vector<int>& classOf, const ColumnCodes& classCodes,
                 OccurrenceMatrix::ColumnCounts& counts, BigVector<std::uint32_t>& firstRow,
                 CodeVector& pairOfRow) {
    counts.values.reserve(cc.values);
    for (std::size_t k = 0; k < cc.values.size(); ++k) counts.values.addNew(cc.values[k], c);
    counts.index.reset(std::uint32_t(classOf.size()), std::uint32_t(cc.values.size()), cc.code.size());
    // Room for every pair that can occur; large blocks are touched only as far as they are filled.
    const std::size_t most = std::min(cc.code.size(), classOf.size() * cc.values.size());
    counts.pairs.reserve(most);
    firstRow.reserve(most);
    pairOfRow.resize(cc.code.size());
    for (std::size_t r = 0; r < cc.code.size(); ++r) {
        // k is the row's class row and s its value slot, which equals its code.
        const std::uint32_t k = std::uint32_t(classOf[classCodes.code[r]]), s = cc.code[r];
        ++counts.values.count(s);
        const std::uint32_t p = counts.index.findOrAdd(k, s);
        // A pair number equal to the current size means the index has just added the pair. Its
        // entry and first row are appended here with count 0, and the count is raised below.
        if (p == counts.pairs.size()) {
            counts.pairs.push_back({k, s, 0});
            firstRow.push_back(std::uint32_t(r));
        }
        ++counts.pairs[p].count;
        pairOfRow[r] = p;
    }
}

void dumpEntry(std::ofstream& out, std::size_t i, std::size_t j, std::string_view symbol, long long count,
               long long position) {
    out << " [" << i << ',' << j << "]\tco= " << symbol << ' ' << " ile_razy= " << count << ' '
        << " pozycja= " << position << '\n';
}

}  // namespace

OccurrenceMatrix countOccurrences(const mDane& t, Progress& progress, const CountedColumn& counted,
                                  bool keepColumns, WorkerPool* pool) {
    OccurrenceMatrix m;
    m.classCol = t.option.classCol;
    ColumnCodes classCodes;
    const std::vector<int> classOf = gatherClasses(t, m, classCodes);
    m.columns.resize(std::size_t(t.cols()));
    m.firstRow.resize(std::size_t(t.cols()));
    m.rows = std::size_t(t.rows());
    const int rows = t.rows();
    // The class column is not counted. The floor of 1 keeps a table with no other columns from
    // dividing by zero.
    const int countedColumns = std::max(t.cols() - (m.classCol >= 0 && m.classCol < t.cols() ? 1 : 0), 1);
    std::atomic<int> done{0};
    std::vector<long long> distinct(std::size_t(t.cols()), 0);
    // Each column is counted on its own; without keepColumns in scratch storage that the columns counted
    // before left.
    struct Scratch {
        CodeVector pairOfRow;
        ColumnCounts counts;
        BigVector<std::uint32_t> firstRow;
    };
    Spares<Scratch> spares;
    forEachPart(pool, std::size_t(t.cols()), [&](std::size_t ci) {
        const int c = int(ci);
        if (c == m.classCol) return;
        const auto scratch = spares.take();
        const ColumnCodes cc = symbolCodes(t, c);
        ColumnCounts& counts = keepColumns ? m.columns[ci] : scratch->counts;
        BigVector<std::uint32_t>& firstRow = keepColumns ? m.firstRow[ci] : scratch->firstRow;
        // Scratch storage still holds the previous column's contents, so it is emptied first.
        counts.clear();
        firstRow.clear();
        countColumn(cc, c, classOf, classCodes, counts, firstRow, scratch->pairOfRow);
        // Each task writes only its own element, and the class column's entry stays 0.
        distinct[ci] = (long long)cc.values.size();
        // done is atomic, so each finished column gets its own d, from 1 to countedColumns.
        const int d = ++done;
        addProgress(progress,
                    int((long long)rows * d / countedColumns - (long long)rows * (d - 1) / countedColumns));
        if (counted) counted(m, c, counts, scratch->pairOfRow);
    });
    long long total = int(classCodes.values.size());
    for (long long d : distinct) total += d;
    // One entry per class label and per distinct value of every column, plus one. The dump pads
    // each class to this many entries.
    m.capacity = int(total + 1);
    return m;
}

void buildOccurrenceMatrix(EngineContext& ctx, const CountedColumn& counted, bool keepColumns) {
    ctx.matrixOk = 1;
    OccurrenceMatrix m = countOccurrences(ctx.data(), ctx.progress, counted, keepColumns, ctx.pool);
    // Created only when the context has no work tables yet; otherwise the matrix replaces the one
    // in the existing tables.
    if (!ctx.tables) ctx.tables = std::make_shared<WorkTables>();
    ctx.tables->matrix = std::move(m);
    if (ctx.logToFiles) appendOccurrenceDump(*ctx.tables->matrix, ctx.matrixOk);
}

void appendOccurrenceDump(const OccurrenceMatrix& m, bool ok) {
    // Opened in binary append mode, so each call adds to the file without newline translation.
    std::ofstream out("macierz_wystepowania1.txt", std::ios::binary | std::ios::app);
    out << (ok ? txt::kMatrixGood : txt::kMatrixBroken);
    out << "\nklasy=" << m.classCount() << " zawartosc=" << m.capacity << "\n";
    const std::size_t capacity = std::size_t(m.capacity);
    for (std::size_t i = 0; i < std::size_t(m.classCount()); ++i) {
        const auto& entries = m.classRows()[i];
        dumpEntry(out, i, 0, m.classes.symbol(int(i)), m.classes.count(i), m.classCol);
        std::size_t j = 1;
        // Entry 0 is the label, and at most capacity - 1 pairs follow it.
        for (; j <= entries.size() && j < capacity; ++j) {
            const auto& e = entries[j - 1];
            const auto& counts = m.columns[std::size_t(e.column)];
            const auto& pair = counts.pairs[e.pair];
            dumpEntry(out, i, j, counts.values.symbol(int(pair.slot)), pair.count, e.column);
        }
        // Only the first class carries the $ entry, with the class count and capacity, and only if
        // room is left.
        if (i == 0 && j < capacity) dumpEntry(out, i, j++, "$", m.classCount(), m.capacity);
        // Empty entries fill the rest up to capacity. With capacity 6 and 2 pairs, entries 3 to 5
        // are empty, or 4 to 5 for class 0.
        for (; j < capacity; ++j) dumpEntry(out, i, j, "", 0, 0);
    }
    out << "\n";
}

}  // namespace engine
