/*
 * Computes per-class figures from one occurrence matrix that the constructor builds from the
 * document's table and keeps. classSummary fills the case, missing and distinct-value slots.
 * meanAndVariance, distribution and valueDistribution each read one feature column a by walking
 * every class row with walkClassRow. Every method returns early when the constructor stopped
 * before building the matrix, which leaves summaryLength at -1.
 */
#include "dataset/statystyka.h"

#include "core/WorkerPool.h"
#include "engine/OccurrenceMatrix.h"
#include "engine/SymbolTables.h"

namespace {

// Calls visit(symbol, count, column) for the entries of class row k in order: the label, then its pairs.
template <typename Visit>
void walkClassRow(const OccurrenceMatrix& m, int k, Visit visit) {
    const std::size_t ki = std::size_t(k);
    // visit returns false to stop the walk. The label comes first, with the class column as its
    // column, so a caller that filters on column a sees the label only when a is the class column.
    if (!visit(m.classes.symbol(k), m.classes.count(ki), m.classCol)) return;
    for (const auto& e : m.classRows()[ki]) {
        const auto& counts = m.columns[std::size_t(e.column)];
        // Each entry names a column and a pair in that column's counts, and the pair's slot then
        // picks the value text.
        const auto& pair = counts.pairs[e.pair];
        if (!visit(counts.values.symbol(int(pair.slot)), pair.count, e.column)) return;
    }
}

}  // namespace

statystyka::statystyka(const mApp& doc) {
    const mDane* table = doc.getTable();
    if (!table) return;
    const mDane& t = *table;
    const int classCol = t.option.classCol;
    if (!t.hasData() || classCol < 0 || classCol >= t.cols()) return;
    classCount = engine::countDistinct(t, classCol);
    // There are four fixed slots (cases, missing, mean, variance), then one per column, so index 4
    // + c fits every column c.
    summaryLength = t.cols() + 4;
    classStats.assign(std::size_t(classCount), std::vector<float>(std::size_t(summaryLength), 0.0f));
    // Kept as an owned string so that the view classSummary takes of it stays valid after the
    // document changes.
    missingMark_ = std::string(t.option.missingMark.view());
    Progress progress;
    WorkerPool pool(doc.threads());
    matrix_ = engine::countOccurrences(t, progress, {}, true, &pool);
    if (doc.logToFiles) engine::appendOccurrenceDump(*matrix_, true);
    classSummary();
}

void statystyka::classSummary() {
    if (summaryLength <= 0 || !matrix_) return;
    const OccurrenceMatrix& m = *matrix_;
    const std::string_view mark = missingMark_;
    for (int k = 0; k < m.classCount(); ++k) {
        std::vector<float>& s = classStats[std::size_t(k)];
        // Cleared first so that calling classSummary again does not add onto earlier totals.
        std::fill(s.begin(), s.end(), 0.0f);
        s[0] = float(m.classes.count(std::size_t(k)));
        walkClassRow(m, k, [&](std::string_view symbol, int count, int column) {
            // Adds the occurrence count: a class with the missing mark in 3 rows of one column and
            // 2 of another gets 5. The label entry is checked as well.
            if (symbol == mark) s[1] += float(count);
            // Adds one per distinct value, since a pair is one value met in this class: three
            // values of column 2 give index 6 the value 3.
            s[std::size_t(4 + column)] += 1.0f;
            return true;
        });
    }
}

void statystyka::meanAndVariance(int a) {
    if (summaryLength <= 0 || !matrix_) return;
    const OccurrenceMatrix& m = *matrix_;
    for (int k = 0; k < m.classCount(); ++k) {
        double sum = 0, squares = 0;
        long long n = 0;
        bool numeric = true;
        walkClassRow(m, k, [&](std::string_view symbol, int count, int column) {
            if (column != a) return true;
            float x = 0;
            // The assignment yields false, which also stops the walk, so one non-numeric value
            // makes the whole class non-numeric.
            if (!mString::firstNumber(symbol, x)) return numeric = false;
            sum += double(count) * x;
            n += count;
            return true;
        });
        std::vector<float>& s = classStats[std::size_t(k)];
        if (!numeric || n == 0) {
            s[2] = s[3] = kNotNumeric;
            continue;
        }
        const double mean = sum / double(n);
        walkClassRow(m, k, [&](std::string_view symbol, int count, int column) {
            if (column != a) return true;
            float x = 0;
            mString::firstNumber(symbol, x);
            squares += double(count) * (mean - x) * (mean - x);
            return true;
        });
        s[2] = float(mean);
        // Sample variance divides by n - 1. For example, values 2 and 4 once each give a mean of
        // 3, squares of 2 and a variance of 2.
        s[3] = n > 1 ? float(squares / double(n - 1)) : kNotNumeric;
    }
}

std::vector<std::vector<int>> statystyka::distribution(int a) {
    std::vector<std::vector<int>> out;
    if (summaryLength <= 0 || !matrix_) return out;
    meanAndVariance(a);
    const OccurrenceMatrix& m = *matrix_;
    for (int k = 0; k < m.classCount(); ++k) {
        // counts[0] counts the distinct values. For example, x three times and y once give {2, 3,
        // 1}.
        std::vector<int> counts{0};
        walkClassRow(m, k, [&](std::string_view, int count, int column) {
            if (column == a) ++counts[0], counts.push_back(count);
            return true;
        });
        out.push_back(std::move(counts));
    }
    return out;
}

std::string statystyka::classLabel(int k) const {
    if (summaryLength <= 0 || !matrix_ || k < 0 || k >= matrix_->classCount()) return {};
    return std::string(matrix_->classes.symbol(k));
}

std::vector<std::vector<std::pair<std::string, int>>> statystyka::valueDistribution(int a) const {
    std::vector<std::vector<std::pair<std::string, int>>> out;
    if (summaryLength <= 0 || !matrix_) return out;
    const OccurrenceMatrix& m = *matrix_;
    for (int k = 0; k < m.classCount(); ++k) {
        auto& values = out.emplace_back();
        walkClassRow(m, k, [&](std::string_view symbol, int count, int column) {
            if (column == a) values.emplace_back(std::string(symbol), count);
            return true;
        });
    }
    return out;
}
