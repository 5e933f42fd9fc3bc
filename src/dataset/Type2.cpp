// The type-2 transformation: class probabilities of the values, as single probabilities or as vectors.
#include <fstream>

#include "core/Messages.h"
#include "dataset/EngineSteps.h"

namespace engine {

namespace {

// Class row of each class code of this document in the matrix, kAbsent for a label the matrix lacks.
std::vector<int> classRows(const mDane& t, const OccurrenceMatrix& m, ColumnCodes& classCodes) {
    // Fills the caller's classCodes too, so that the per-row lookups in writeMatrixProbabilities
    // index classRow with the same codes.
    classCodes = symbolCodes(t, t.option.classCol);
    return slotsOf(classCodes, m.classes);
}

// Rewrites column c with P of each (class, value) pair counted in the matrix; 0 for a pair it lacks.
void writeMatrixProbabilities(mDane& t, int c, const OccurrenceMatrix& m, const ColumnCodes& classCodes,
                              const std::vector<int>& classRow, bool firstWay) {
    const ColumnCodes cc = symbolCodes(t, c);
    // A column past the matrix, or the class column, has no counts. Every slot is then -1 and
    // absent is 0, so each key is 0 and text holds a single "0": every cell becomes "0".
    const bool known = c < int(m.columns.size()) && c != m.classCol;
    const OccurrenceMatrix::ColumnCounts* counts = known ? &m.columns[std::size_t(c)] : nullptr;
    const std::vector<int> slot =
        counts ? slotsOf(cc, counts->values) : std::vector<int>(cc.values.size(), -1);
    // absent is one past the last pair of the column, and it serves as the key of the shared "0"
    // text for rows whose pair was not counted.
    const std::uint32_t absent = counts ? std::uint32_t(counts->pairs.size()) : 0;
    std::vector<std::uint32_t> key(cc.code.size());
    for (std::size_t r = 0; r < key.size(); ++r) {
        // classRow is indexed by the document's class code; a negative entry means the matrix
        // lacks that label.
        const int k = classRow[classCodes.code[r]];
        const int s = slot[cc.code[r]];
        std::uint32_t p =
            k < 0 || s < 0 ? PairIndex::kNone : counts->index.find(std::uint32_t(k), std::uint32_t(s));
        key[r] = p == PairIndex::kNone ? absent : p;
    }
    // One text for each pair of the matrix column, whether or not a row of this document uses it,
    // plus the "0" text at index absent.
    std::vector<std::string> text(std::size_t(absent) + 1, "0");
    for (std::uint32_t p = 0; p < absent; ++p) {
        const auto& pair = counts->pairs[p];
        // firstWay divides by the total of the value, the other way by the total of the class. For
        // a pair met 3 times, a value met 6 times and a class met 10 times, that is 3 over 6
        // against 3 over 10.
        const int denominator =
            firstWay ? counts->values.count[pair.slot] : m.classes.count[std::size_t(pair.klass)];
        text[p] = probabilityText(pair.count, denominator);
    }
    rewriteColumn(t, c, key, text);
}

}  // namespace

// Progress counts two halves: building the matrix, then the columns. A matrix that already exists
// credits the first half at once.
void matrixProbabilities(mApp& doc, bool firstWay) {
    const int rows = doc.getTable()->rows();
    doc.progressMax = 2 * rows;
    if (!doc.tables->matrix)
        doc.buildOccurrenceMatrix(1);
    else
        addProgress(doc, rows);
    mDane& t = *doc.getTable();
    const OccurrenceMatrix& m = *doc.tables->matrix;
    // When matrixOk is 0, no column is rewritten and only the class column gets numbered.
    if (doc.matrixOk) {
        ColumnCodes classCodes;
        const std::vector<int> classRow = classRows(t, m, classCodes);
        for (int c = 0; c < t.cols(); ++c) {
            if (!converted(doc, c)) continue;
            writeMatrixProbabilities(t, c, m, classCodes, classRow, firstWay);
            addProgress(doc, columnStep(t));
        }
    }
    // Numbering comes last because classRows looked the classes up by their label texts.
    doc.numberClassColumn();
    doc.progressPos = 2 * rows;
}

// Counts the document's own rows instead of the matrix, so each probability comes from this table
// alone.
void directProbabilities(mApp& doc, bool firstWay) {
    doc.numberClassColumn();
    mDane& t = *doc.getTable();
    doc.progressMax = t.rows();
    const ColumnCodes classCodes = symbolCodes(t, t.option.classCol);
    const std::vector<int> classTotal = codeCounts(classCodes);
    for (int c = 0; c < t.cols(); ++c) {
        // Every non-class column is rewritten here, with no check of converted().
        if (c == t.option.classCol) continue;
        const ColumnCodes cc = symbolCodes(t, c);
        const std::vector<int> valueTotal = codeCounts(cc);
        PairIndex index;
        index.reset(std::uint32_t(classTotal.size()), std::uint32_t(cc.values.size()), cc.code.size());
        std::vector<std::uint32_t> key(cc.code.size());
        std::vector<int> count;
        std::vector<std::uint32_t> klass, value;
        for (std::size_t r = 0; r < key.size(); ++r) {
            const std::uint32_t k = classCodes.code[r], v = cc.code[r];
            // findOrAdd returns count.size() for a new pair, so count, klass and value grow
            // together and p indexes all three. Rows (a,x), (b,x), (a,x) give p 0, 1, 0 and counts
            // 2, 1.
            const std::uint32_t p = index.findOrAdd(k, v);
            if (p == count.size()) count.push_back(0), klass.push_back(k), value.push_back(v);
            ++count[p];
            key[r] = p;
        }
        std::vector<std::string> text(count.size());
        for (std::size_t p = 0; p < count.size(); ++p)
            text[p] = probabilityText(count[p], firstWay ? valueTotal[value[p]] : classTotal[klass[p]]);
        rewriteColumn(t, c, key, text);
        addProgress(doc, columnStep(t));
    }
    doc.progressPos = t.rows();
}

}  // namespace engine

void mApp::buildVectorTables(bool firstWay) {
    buildOccurrenceMatrix(1);
    // Moves the matrix out and resets the shared one, so a later matrix procedure has to build it
    // again.
    const OccurrenceMatrix m = std::move(*tables->matrix);
    tables->matrix.reset();
    const mDane& t = *table_;
    VectorTables v;
    v.classes = m.classCount();
    v.capacity = m.capacity;
    v.classCol = m.classCol;
    v.missingMark = std::string(t.option.missingMark.view());
    v.separator = std::string(t.format.separator.view());
    v.columns.resize(std::size_t(t.cols()));
    v.converted.resize(std::size_t(t.cols()));
    v.probability.resize(std::size_t(t.cols()));
    for (int c = 0; c < t.cols(); ++c) {
        const std::size_t ci = std::size_t(c);
        v.converted[ci] = engine::converted(*this, c);
        SymbolRow& row = v.columns[ci];
        // The class column's row lists the class labels; every other column's row lists its
        // counted values.
        row = c == m.classCol ? m.classes : m.columns[ci].values;
        // Marks each symbol of the row with its column c.
        for (auto& p : row.position) p = c;
        // Only converted columns get probabilities; for the others, probability stays empty.
        if (v.converted[ci]) {
            const auto& counts = m.columns[ci];
            auto& probability = v.probability[ci];
            probability.resize(std::size_t(row.size()) * std::size_t(v.classes));
            for (int s = 0; s < row.size(); ++s)
                for (int k = 0; k < v.classes; ++k) {
                    const int denominator =
                        firstWay ? counts.values.count[std::size_t(s)] : m.classes.count[std::size_t(k)];
                    // The layout is value major: with 3 classes, slot 2 of class 1 sits at 2 * 3 +
                    // 1 = 7.
                    probability[std::size_t(s) * std::size_t(v.classes) + std::size_t(k)] =
                        engine::probabilityText(m.pairCount(c, k, s), denominator);
                }
        }
        engine::addProgress(*this, engine::columnStep(t));
    }
    // The dump is written only when logging to files is on.
    if (logToFiles) engine::writeVectorDump(v);
    tables->vectors = std::move(v);
}

namespace engine {

namespace {

// The b output texts of one value of a converted column: its probabilities; the missing mark b times;
// the error text b times for a value the tables lack; a value whose entry holds no vector gives the
// numbers of its text, and -10 for each component it lacks.
std::vector<std::string> vectorTexts(const VectorTables& v, int c, std::string_view value,
                                     std::string_view mark) {
    const std::size_t b = std::size_t(v.classes);
    // The checks run in this order: the missing mark first, then a value the tables lack, then a
    // converted column.
    if (value == mark) return std::vector<std::string>(b, v.missingMark);
    // A column past the tables counts as absent and gets the error texts.
    const int slot = c < int(v.columns.size()) ? v.columns[std::size_t(c)].find(value) : SymbolRow::kAbsent;
    if (slot == SymbolRow::kAbsent) return std::vector<std::string>(b, txt::kVectorMissing);
    if (v.converted[std::size_t(c)]) {
        // Slot s owns entries s * b through s * b + b - 1 of the column's probabilities.
        auto first = v.probability[std::size_t(c)].begin() + std::ptrdiff_t(std::size_t(slot) * b);
        return std::vector<std::string>(first, first + std::ptrdiff_t(b));
    }
    std::vector<std::string> out(b, "-10");
    const std::vector<float> numbers = mString::toNumbers(value);
    // Fills leading components from the numbers read; for b = 3 and a value giving 0.2 and 0.7,
    // the third component stays "-10".
    for (std::size_t i = 0; i < b && i < numbers.size(); ++i) out[i] = mString::formatFloat(numbers[i]);
    return out;
}

// Works out the texts once for each distinct value, then builds b columns from the row codes, each
// taking one component.
void appendVectorBlock(const mDane& t, int c, const VectorTables& v, std::vector<Column>& out) {
    const ColumnCodes cc = symbolCodes(t, c);
    const std::string_view mark = t.option.missingMark.view();
    const std::size_t b = std::size_t(v.classes);
    std::vector<std::vector<std::string>> texts(b, std::vector<std::string>(cc.values.size()));
    for (std::size_t k = 0; k < cc.values.size(); ++k) {
        std::vector<std::string> vec = vectorTexts(v, c, cc.values[k], mark);
        // texts[i][k] is component i of the k-th distinct value.
        for (std::size_t i = 0; i < b; ++i) texts[i][k] = std::move(vec[i]);
    }
    for (std::size_t i = 0; i < b; ++i) out.push_back(columnFromKeys(cc.code, texts[i]));
}

bool holdsNumber(std::string_view text) {
    float value = 0;
    // True when firstNumber finds a number in the text.
    return mString::firstNumber(text, value);
}

}  // namespace

void vectorProbabilities(mApp& doc, bool firstWay) {
    const int rows = doc.getTable()->rows();
    const bool build = !doc.tables->vectors;
    // Only a run that builds the tables counts that work as a first half of progress.
    doc.progressMax = build ? 2 * rows : rows;
    if (build) doc.buildVectorTables(firstWay);
    const VectorTables& v = *doc.tables->vectors;
    const mDane& t = *doc.getTable();
    std::vector<Column> out;
    std::vector<unsigned char> copied;
    std::vector<int> widths;
    int classPlace = -1;
    for (int c = 0; c < t.cols(); ++c) {
        const bool copy = copiedThrough(doc, c);
        // classPlace is the index the class column takes in the output; when the class column is
        // itself expanded, it is its first component. Column 0 expanded into 3 with the class
        // copied at column 1 gives 3.
        if (c == t.option.classCol) classPlace = int(out.size());
        copied.push_back(copy);
        // widths tells expandFlags how many output columns each input column became: 1 when
        // copied, b otherwise.
        widths.push_back(copy ? 1 : v.classes);
        if (copy)
            out.push_back(t.column(c));
        else
            appendVectorBlock(t, c, v, out);
        addProgress(doc, columnStep(t));
    }
    installTable(doc, std::move(out), rows, classPlace);
    expandFlags(doc, copied, widths);
    mDane& result = *doc.getTable();
    // The class column is numbered only when its first cell holds no number.
    if (result.hasData() && !holdsNumber(result.text(0, classPlace))) doc.numberClassColumn(classPlace);
    doc.progressPos = doc.progressMax.load();
}

void writeVectorDump(const VectorTables& v) {
    std::ofstream out("macierz_wystepowania2.txt", std::ios::binary | std::ios::trunc);
    const std::size_t capacity = std::size_t(v.capacity);
    out << "\nkolumny=" << v.columns.size() << " zawartosc=" << v.capacity << "\n";
    for (std::size_t i = 0; i < v.columns.size(); ++i) {
        const SymbolRow& row = v.columns[i];
        const std::size_t b = std::size_t(v.classes);
        // Writes capacity entries per column; entries past the row's size show an empty symbol and
        // column 0.
        for (std::size_t j = 0; j < capacity; ++j) {
            const bool used = j < std::size_t(row.size());
            std::string content;
            // The first two entries of the class column have their content set here rather than
            // from the row.
            if (int(i) == v.classCol && j < 2) {
                content = j == 0 ? v.missingMark : "1";
            } else if (used && v.converted[i]) {
                for (std::size_t k = 0; k < b; ++k)
                    content += (k ? v.separator : "") + v.probability[i][j * b + k];
            } else if (used) {
                content = std::string(row.symbol(int(j)));
            }
            out << " [" << i << ',' << j << "] "
                << "co= " << (used ? row.symbol(int(j)) : "") << ' ' << "prawdopodobienstwa= " << content
                << ' ' << "kolumna= " << (used ? int(i) : 0) << '\n';
        }
    }
}

}  // namespace engine
