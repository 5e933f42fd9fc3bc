// The type-2 transformation: class probabilities of the values, as single probabilities or as vectors.
#include "engine/Type2.h"

#include <fstream>

#include "core/Messages.h"
#include "engine/EngineSteps.h"
#include "engine/OccurrenceMatrix.h"
#include "engine/SymbolTables.h"

namespace engine {

namespace {

// Class row of each class code of this document in the matrix, kAbsent for a label the matrix lacks.
std::vector<int> classRows(const mDane& t, const OccurrenceMatrix& m, ColumnCodes& classCodes) {
    classCodes = symbolCodes(t, t.option.classCol);
    return slotsOf(classCodes, m.classes);
}

// The text of each pair of column c's counts among the run's probability texts.
std::vector<std::uint32_t> pairTexts(const OccurrenceMatrix& m, const ColumnCounts& counts,
                                     ProbabilityTexts& probability, bool firstWay) {
    std::vector<std::uint32_t> textOf(counts.pairs.size());
    for (std::size_t p = 0; p < textOf.size(); ++p) {
        const auto& pair = counts.pairs[p];
        const int denominator =
            firstWay ? counts.values.count(pair.slot) : m.classes.count(std::size_t(pair.klass));
        textOf[p] = probability.id(pair.count, denominator);
    }
    return textOf;
}

// Rewrites column c of a document other than the matrix's with P of each (class, value) pair counted in the
// matrix; 0 for a pair it lacks.
void writeMatrixProbabilities(mDane& t, int c, const OccurrenceMatrix& m, ProbabilityTexts& probability,
                              const ColumnCodes& classCodes, const std::vector<int>& classRow,
                              bool firstWay) {
    const ColumnCodes cc = symbolCodes(t, c);
    const bool known = c < int(m.columns.size()) && c != m.classCol;
    const OccurrenceMatrix::ColumnCounts* counts = known ? &m.columns[std::size_t(c)] : nullptr;
    const std::vector<int> slot = slotsOf(cc, counts ? &counts->values : nullptr, false);
    const std::vector<std::uint32_t> textOf =
        counts ? pairTexts(m, *counts, probability, firstWay) : std::vector<std::uint32_t>();
    const std::uint32_t zero = probability.id(0, 1);
    CodeVector key(cc.code.size());
    for (std::size_t r = 0; r < key.size(); ++r) {
        const int k = classRow[classCodes.code[r]];
        const int s = slot[cc.code[r]];
        std::uint32_t p =
            k < 0 || s < 0 ? PairIndex::kNone : counts->index.find(std::uint32_t(k), std::uint32_t(s));
        key[r] = p == PairIndex::kNone ? zero : textOf[p];
    }
    rewriteColumn(t, c, key, probability.texts(), false);
}

// The dump "macierz_wystepowania2.txt" in the working directory.
void writeVectorDump(const VectorTables& v) {
    std::ofstream out("macierz_wystepowania2.txt", std::ios::binary | std::ios::trunc);
    const std::size_t capacity = std::size_t(v.capacity);
    out << "\nkolumny=" << v.columns.size() << " zawartosc=" << v.capacity << "\n";
    for (std::size_t i = 0; i < v.columns.size(); ++i) {
        const SymbolRow& row = v.columns[i];
        const std::size_t b = std::size_t(v.classes);
        for (std::size_t j = 0; j < capacity; ++j) {
            const bool used = j < std::size_t(row.size());
            std::string content;
            if (int(i) == v.classCol && j < 2) {
                content = j == 0 ? v.missingMark : "1";
            } else if (used && v.converted[i]) {
                for (std::size_t k = 0; k < b; ++k)
                    (content += k ? v.separator : "") += v.probabilityText(int(i), j, k);
            } else if (used) {
                content = std::string(row.symbol(int(j)));
            }
            out << " [" << i << ',' << j << "] "
                << "co= " << (used ? row.symbol(int(j)) : "") << ' ' << "prawdopodobienstwa= " << content
                << ' ' << "kolumna= " << (used ? int(i) : 0) << '\n';
        }
    }
}

}  // namespace

void matrixProbabilities(EngineContext& ctx, bool firstWay) {
    const int rows = ctx.data().rows();
    ctx.progress.progressMax = 2 * rows;
    mDane& t = ctx.data();
    if (!ctx.tables->matrix) {
        // Each column is rewritten as soon as it is counted: its P need only its own counts and n(k). The
        // columns' counts are kept only where something reads them later: a test document or the dump.
        buildOccurrenceMatrix(
            ctx,
            [&](const OccurrenceMatrix& m, int c, const ColumnCounts& counts, const CodeVector& pairOfRow) {
                if (!ctx.matrixOk || !converted(ctx, c)) return;
                ProbabilityTexts probability;
                const std::vector<std::uint32_t> textOf = pairTexts(m, counts, probability, firstWay);
                CodeVector key(pairOfRow.size());
                for (std::size_t r = 0; r < key.size(); ++r) key[r] = textOf[pairOfRow[r]];
                rewriteColumn(t, c, key, probability.texts(), false);
                addProgress(ctx.progress, columnStep(t));
            },
            ctx.keepTables || ctx.logToFiles);
    } else {
        addProgress(ctx.progress, rows);
        const OccurrenceMatrix& m = *ctx.tables->matrix;
        ColumnCodes classCodes;
        const std::vector<int> classRow = classRows(t, m, classCodes);
        if (ctx.matrixOk) {
            forEachColumn(ctx, t.cols(), [&](int c) {
                if (!converted(ctx, c)) return;
                ProbabilityTexts probability;
                writeMatrixProbabilities(t, c, m, probability, classCodes, classRow, firstWay);
                addProgress(ctx.progress, columnStep(t));
            });
        }
    }
    numberClassColumn(ctx);
    ctx.progress.progressPos = 2 * rows;
}

void directProbabilitiesFrom(EngineContext& ctx, const OccurrenceMatrix& whole, bool firstWay) {
    numberClassColumn(ctx);
    mDane& t = ctx.data();
    ctx.progress.progressMax = t.rows();
    ProbabilityTexts probability;
    ColumnCodes classCodes;
    const std::vector<int> classRow = classRows(t, whole, classCodes);
    for (int c = 0; c < t.cols(); ++c) {
        if (c == t.option.classCol) continue;
        writeMatrixProbabilities(t, c, whole, probability, classCodes, classRow, firstWay);
        addProgress(ctx.progress, columnStep(t));
    }
    ctx.progress.progressPos = t.rows();
}

void directProbabilities(EngineContext& ctx, bool firstWay) {
    numberClassColumn(ctx);
    mDane& t = ctx.data();
    ctx.progress.progressMax = t.rows();
    const ColumnCodes classCodes = symbolCodes(t, t.option.classCol);
    const std::vector<int> classTotal = codeCounts(classCodes);
    forEachColumn(ctx, t.cols(), [&](int c) {
        if (c == t.option.classCol) return;
        ProbabilityTexts probability;
        const ColumnCodes cc = symbolCodes(t, c);
        const std::vector<int> valueTotal = codeCounts(cc);
        PairIndex index;
        index.reset(std::uint32_t(classTotal.size()), std::uint32_t(cc.values.size()), cc.code.size());
        CodeVector key(cc.code.size());
        std::vector<int> count;
        std::vector<std::uint32_t> klass, value;
        for (std::size_t r = 0; r < key.size(); ++r) {
            const std::uint32_t k = classCodes.code[r], v = cc.code[r];
            const std::uint32_t p = index.findOrAdd(k, v);
            if (p == count.size()) count.push_back(0), klass.push_back(k), value.push_back(v);
            ++count[p];
            key[r] = p;
        }
        // Each pair's text among the run's probability texts.
        std::vector<std::uint32_t> textOf(count.size());
        for (std::size_t p = 0; p < count.size(); ++p)
            textOf[p] = probability.id(count[p], firstWay ? valueTotal[value[p]] : classTotal[klass[p]]);
        for (auto& k : key) k = textOf[k];
        rewriteColumn(t, c, key, probability.texts(), false);
        addProgress(ctx.progress, columnStep(t));
    });
    ctx.progress.progressPos = t.rows();
}

void buildVectorTables(EngineContext& ctx, bool firstWay) {
    buildOccurrenceMatrix(ctx);
    OccurrenceMatrix m = std::move(*ctx.tables->matrix);
    ctx.tables->matrix.reset();
    const mDane& t = ctx.data();
    VectorTables v;
    v.classes = m.classCount();
    v.capacity = m.capacity;
    v.classCol = m.classCol;
    v.missingMark = std::string(t.option.missingMark.view());
    v.separator = std::string(t.format.separator.view());
    v.columns.resize(std::size_t(t.cols()));
    v.converted.resize(std::size_t(t.cols()));
    v.probability.resize(std::size_t(t.cols()));
    const std::size_t b = std::size_t(v.classes);
    ProbabilityTexts text;
    for (int c = 0; c < t.cols(); ++c) {
        const std::size_t ci = std::size_t(c);
        v.converted[ci] = converted(ctx, c);
        auto& counts = m.columns[ci];
        if (v.converted[ci]) {
            // n(k, v, c) of every slot and class, from the pairs met; 0 for the pairs never met.
            std::vector<int> n(std::size_t(counts.values.size()) * b, 0);
            for (const auto& pair : counts.pairs) n[std::size_t(pair.slot) * b + pair.klass] = pair.count;
            auto& probability = v.probability[ci];
            probability.reserve(n.size());
            for (std::size_t s = 0; s < std::size_t(counts.values.size()); ++s)
                for (std::size_t k = 0; k < b; ++k) {
                    const int denominator = firstWay ? counts.values.count(s) : m.classes.count(k);
                    probability.push_back(text.id(n[s * b + k], denominator));
                }
        }
        SymbolRow& row = v.columns[ci];
        row = c == m.classCol ? m.classes : std::move(counts.values);
        for (int slot = 0; slot < row.size(); ++slot) row.position(std::size_t(slot)) = c;
        addProgress(ctx.progress, columnStep(t));
    }
    for (std::size_t k = 0; k < text.texts().size(); ++k) v.probabilityTexts.add(text.texts()[k]);
    if (ctx.logToFiles) writeVectorDump(v);
    ctx.tables->vectors = std::move(v);
}

namespace {

// In a named table the b columns of column c's block are named "name:P(class)", class by class in the
// order of the tables' class row.
void nameVectorBlock(const mDane& t, int c, const VectorTables& v, std::vector<Column>& out) {
    const std::size_t b = std::size_t(v.classes);
    const SymbolRow* classes =
        v.classCol >= 0 && v.classCol < int(v.columns.size()) ? &v.columns[std::size_t(v.classCol)] : nullptr;
    const std::string base = t.nameOrDefault(c) + ":P(";
    for (std::size_t i = 0; i < b; ++i) {
        const std::string label = classes && int(i) < classes->size() ? std::string(classes->symbol(int(i)))
                                                                      : std::to_string(i + 1);
        out[out.size() - b + i].setName(base + label + ")");
    }
}

// The b output columns of a converted column: for each value, its probabilities; the missing mark b times;
// the error text b times for a value the tables lack; a value whose entry holds no vector gives the
// numbers of its text, and -10 for each component it lacks. The texts of the block are numbered once:
// the tables' probability texts first, then the others as they are met.
void appendVectorBlock(const mDane& t, int c, const VectorTables& v, bool own, std::vector<Column>& out) {
    const ColumnCodes cc = symbolCodes(t, c);
    const std::string_view mark = t.option.missingMark.view();
    const std::size_t b = std::size_t(v.classes);
    const SymbolRow* row = c < int(v.columns.size()) ? &v.columns[std::size_t(c)] : nullptr;
    const std::vector<int> slots = slotsOf(cc, row, own);
    CodeTexts texts;
    for (std::size_t k = 0; k < v.probabilityTexts.size(); ++k) texts.add(v.probabilityTexts[k]);
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t markId = kNone, missingId = kNone;
    auto once = [&texts](std::uint32_t& id, std::string_view text) {
        if (id == kNone) id = std::uint32_t(texts.size()), texts.add(text);
        return id;
    };
    std::vector<std::vector<std::uint32_t>> textOf(b, std::vector<std::uint32_t>(cc.values.size()));
    for (std::size_t k = 0; k < cc.values.size(); ++k) {
        const int slot = slots[k];
        for (std::size_t i = 0; i < b; ++i) {
            std::uint32_t& id = textOf[i][k];
            if (cc.values[k] == mark) {
                id = once(markId, v.missingMark);
            } else if (slot == SymbolRow::kAbsent) {
                id = once(missingId, txt::kVectorMissing);
            } else if (v.converted[std::size_t(c)]) {
                id = v.probability[std::size_t(c)][std::size_t(slot) * b + i];
            } else {
                if (i == 0) {
                    const std::vector<float> numbers = mString::toNumbers(cc.values[k]);
                    for (std::size_t j = 0; j < b; ++j) {
                        textOf[j][k] = std::uint32_t(texts.size());
                        texts.add(j < numbers.size() ? mString::formatFloat(numbers[j]) : "-10");
                    }
                }
                break;
            }
        }
    }
    CodeVector key(cc.code.size());
    for (std::size_t i = 0; i < b; ++i) {
        for (std::size_t r = 0; r < key.size(); ++r) key[r] = textOf[i][cc.code[r]];
        out.push_back(columnFromKeys(key, texts, false));
    }
    if (t.named()) nameVectorBlock(t, c, v, out);
}

bool holdsNumber(std::string_view text) {
    float value = 0;
    return mString::firstNumber(text, value);
}

}  // namespace

void vectorProbabilities(EngineContext& ctx, bool firstWay) {
    const int rows = ctx.data().rows();
    const bool own = !ctx.tables->vectors;
    ctx.progress.progressMax = own ? 2 * rows : rows;
    if (own) buildVectorTables(ctx, firstWay);
    const VectorTables& v = *ctx.tables->vectors;
    const mDane& t = ctx.data();
    std::vector<unsigned char> copied;
    std::vector<int> widths;
    int classPlace = -1, place = 0;
    for (int c = 0; c < t.cols(); ++c) {
        const bool copy = copiedThrough(ctx, c);
        if (c == t.option.classCol) classPlace = place;
        copied.push_back(copy);
        widths.push_back(copy ? 1 : v.classes);
        place += widths.back();
    }
    std::vector<Column> out = blockColumns(
        ctx, copied, [&](int c, std::vector<Column>& block) { appendVectorBlock(t, c, v, own, block); });
    installTable(ctx, std::move(out), rows, classPlace);
    expandFlags(ctx, copied, widths);
    // The class labels are numbered when the first one holds no number. A test document transformed a block
    // of rows at a time keeps the choice of its first block, which holds its first row.
    mDane& result = ctx.data();
    bool number = result.hasData() && !holdsNumber(result.text(0, classPlace));
    if (!own) {
        if (ctx.tables->numberVectorClasses)
            number = *ctx.tables->numberVectorClasses;
        else
            ctx.tables->numberVectorClasses = number;
    }
    if (number) numberClassColumn(ctx, classPlace);
    ctx.progress.progressPos = ctx.progress.progressMax.load();
}

}  // namespace engine
