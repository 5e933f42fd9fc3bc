// The occurrence matrix: class-conditional counts of every (value, column) pair, gathered in one pass.
#include <fstream>

#include "core/Messages.h"
#include "dataset/EngineSteps.h"

namespace {

// One data column's symbol codes and where each lands: codes.code holds one code per table row,
// and slot[code] is the entry gatherValues added for that code's text in the column's value list.
struct ColumnCodeMap {
    ColumnCodes codes;
    std::vector<int> slot;  // code -> slot in the matrix's value row of the column
};

// The class rows: one per distinct label in order of first occurrence, count = n(k).
std::vector<int> gatherClasses(const mDane& t, OccurrenceMatrix& m, ColumnCodes& classCodes) {
    // Each distinct class text is added once. classOf turns a code into its class entry, and every
    // row then adds one to its class's count. So n(k) is the number of rows whose label is class
    // k.
    classCodes = engine::symbolCodes(t, m.classCol);
    std::vector<int> classOf(classCodes.values.size());
    for (std::size_t k = 0; k < classCodes.values.size(); ++k)
        classOf[k] = m.classes.addNew(classCodes.values[k], m.classCol);  // codes are distinct texts
    for (std::uint32_t code : classCodes.code) ++m.classes.count[std::size_t(classOf[code])];
    return classOf;
}

// This does for one data column what gatherClasses does for the class column: one value entry per
// distinct text, each counted over all rows.
ColumnCodeMap gatherValues(const mDane& t, int c, OccurrenceMatrix::ColumnCounts& counts) {
    ColumnCodeMap map{engine::symbolCodes(t, c), {}};
    map.slot.resize(map.codes.values.size());
    for (std::size_t k = 0; k < map.codes.values.size(); ++k)
        map.slot[k] = counts.values.addNew(map.codes.values[k], c);
    for (std::uint32_t code : map.codes.code) ++counts.values.count[std::size_t(map.slot[code])];
    return map;
}

// Row by row, and within a row column by column: each pair is counted in its class row and entered there
// when first met.
void countPairs(mApp& doc, OccurrenceMatrix& m, const std::vector<int>& classOf,
                const ColumnCodes& classCodes, std::vector<ColumnCodeMap>& maps) {
    const int rows = doc.getTable()->rows();
    const int cols = int(maps.size());
    for (int r = 0; r < rows; ++r) {
        // k is the class entry of row r, found through the row's class code.
        const std::uint32_t k = std::uint32_t(classOf[classCodes.code[std::size_t(r)]]);
        for (int c = 0; c < cols; ++c) {
            if (c == m.classCol) continue;
            auto& counts = m.columns[std::size_t(c)];
            const ColumnCodeMap& map = maps[std::size_t(c)];
            const std::uint32_t s = std::uint32_t(map.slot[map.codes.code[std::size_t(r)]]);
            // findOrAdd hands back the index of the (class, value) pair. When the pair is new,
            // that index equals pairs.size(). The pair is then appended with a zero count, and the
            // class row records the column and pair index. A class's entries therefore come in the
            // order their pairs were first met.
            const std::uint32_t p = counts.index.findOrAdd(k, s);
            if (p == counts.pairs.size()) {
                counts.pairs.push_back({k, s, 0});
                m.entries[k].push_back({c, p});
            }
            // The count is raised after the append, so a pair met for the first time ends with a
            // count of 1.
            ++counts.pairs[p].count;
        }
        // Progress is reported in blocks of 4096 rows. The block is reported at r = 4095, 8191,
        // and so on, each time covering the 4096 rows just finished.
        if ((r & 4095) == 4095) engine::addProgress(doc, 4096);
    }
    // This reports the rows after the last full block. For 10000 rows, two blocks report 8192, and
    // 10000 & 4095 = 1808 reports the rest, for a total of 10000.
    engine::addProgress(doc, rows & 4095);
}

void dumpEntry(std::ofstream& out, std::size_t i, std::size_t j, std::string_view symbol, long long count,
               long long position) {
    out << " [" << i << ',' << j << "]\tco= " << symbol << ' ' << " ile_razy= " << count << ' '
        << " pozycja= " << position << '\n';
}

}  // namespace

// The matrix is built whole in a local object and moved into the work tables only after every pair
// has been counted.
void mApp::buildOccurrenceMatrix(int multiplier) {
    const mDane& t = *table_;
    matrixOk = 1;
    OccurrenceMatrix m;
    m.classCol = t.option.classCol;
    ColumnCodes classCodes;
    const std::vector<int> classOf = gatherClasses(t, m, classCodes);
    const int classes = m.classes.size();
    // Every column gets a slot, the class column too, so that columns can be indexed by table
    // column. The class column's slot stays empty because the loop below skips it.
    m.columns.resize(std::size_t(t.cols()));
    m.entries.resize(std::size_t(classes));
    std::vector<ColumnCodeMap> maps(std::size_t(t.cols()));
    // total starts at the number of classes and grows by each data column's number of distinct
    // values.
    long long total = int(classCodes.values.size());
    for (int c = 0; c < t.cols(); ++c) {
        if (c == m.classCol) continue;
        maps[std::size_t(c)] = gatherValues(t, c, m.columns[std::size_t(c)]);
        // Each column's pair index is sized from the class count, that column's value count and
        // the row count, once its values are known.
        m.columns[std::size_t(c)].index.reset(std::uint32_t(classes),
                                              std::uint32_t(m.columns[std::size_t(c)].values.size()),
                                              std::size_t(t.rows()));
        total += int(maps[std::size_t(c)].codes.values.size());
    }
    // Example: 3 classes and two data columns with 4 and 5 values give a total of 12. With a
    // multiplier of 2, the capacity is 25.
    m.capacity = int(multiplier * total + 1);
    countPairs(*this, m, classOf, classCodes, maps);
    // A new WorkTables is made only when none exist, so only its matrix is replaced.
    if (!tables) tables = std::make_shared<WorkTables>();
    tables->matrix = std::move(m);
    if (logToFiles) engine::appendOccurrenceDump(*tables->matrix, matrixOk);
}

namespace engine {

void appendOccurrenceDump(const OccurrenceMatrix& m, bool ok) {
    std::ofstream out("macierz_wystepowania1.txt", std::ios::binary | std::ios::app);
    out << (ok ? txt::kMatrixGood : txt::kMatrixBroken);
    out << "\nklasy=" << m.classCount() << " zawartosc=" << m.capacity << "\n";
    const std::size_t capacity = std::size_t(m.capacity);
    for (std::size_t i = 0; i < std::size_t(m.classCount()); ++i) {
        const auto& entries = m.entries[i];
        dumpEntry(out, i, 0, m.classes.symbol(int(i)), m.classes.count[i], m.classCol);
        std::size_t j = 1;
        for (; j <= entries.size() && j < capacity; ++j) {
            const auto& e = entries[j - 1];
            const auto& counts = m.columns[std::size_t(e.column)];
            const auto& pair = counts.pairs[e.pair];
            dumpEntry(out, i, j, counts.values.symbol(int(pair.slot)), pair.count, e.column);
        }
        if (i == 0 && j < capacity) dumpEntry(out, i, j++, "$", m.classCount(), m.capacity);
        for (; j < capacity; ++j) dumpEntry(out, i, j, "", 0, 0);
    }
    out << "\n";
}

}  // namespace engine
