#include "pca/PcaTask.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "core/FloatRows.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "core/WorkerPool.h"
#include "pca/PCA.h"

namespace {

// A new table of rows x cols numbers (class column last) replaces the dataset's table. Every column now
// holds numbers, so flags, when the dataset keeps them, mark every column continuous.
std::unique_ptr<mDane> emptyNumberTable(int rows, int cols) {
    auto table = std::make_unique<mDane>(rows, cols);
    if (table->hasData())
        for (int c = 0; c + 1 < cols; ++c)
            table->column(c).preferPlain();  // computed numbers: mostly distinct
    return table;
}

std::unique_ptr<mDane> numberTable(int rows, int cols, const std::vector<float>& values) {
    auto table = emptyNumberTable(rows, cols);
    table->setFromFloats(values);
    return table;
}

// The class column of a result holds the source's class labels as they stood, texts or numbers: the
// numbers computed carry only the attributes.
void keepClassLabels(mDane& result, const mDane& source) {
    if (result.hasData() && source.hasData() && result.rows() == source.rows())
        result.column(result.cols() - 1) = source.column(source.cols() - 1);
}

// What a result takes from its source besides the numbers: the class labels, the layout of another
// program's file; a projection of a named table names its components "PC1", "PC2", ..., and the class
// column comes with its name.
void finishResult(mDane& table, const mDane& source) {
    keepClassLabels(table, source);
    table.keepOtherProgramsLayout(source);
    if (source.named() && table.hasData())
        for (int c = 0; c + 1 < table.cols(); ++c) table.column(c).setName("PC" + std::to_string(c + 1));
}

std::unique_ptr<mDane> resultTable(const mDane& source, int cols, const std::vector<float>& values) {
    auto table = numberTable(source.rows(), cols, values);
    finishResult(*table, source);
    return table;
}

void install(mApp& doc, std::unique_ptr<mDane> table) {
    const int cols = table->option.cols;
    doc.setTable(std::move(table));
    if (doc.getContinuous()) doc.setContinuous(Flags(std::size_t(std::max(cols, 0)), 1));
}

void reportQr(PcaOutcome& out) {
    if (out.qr == QrResult::NotConverged) out.messages.push_back({txt::kWarning, txt::kQrNotConverged});
    if (out.qr == QrResult::ZeroColumn) out.messages.push_back({txt::kError, txt::kQrZeroColumn});
}

// The projection of data (read from source) on the eigenvectors, as a new table that is filled as the
// rows are projected.
template <typename T>
std::unique_ptr<mDane> projected(const mDane& source, const PCA<T>& data, const PCA<T>& eigenvectors,
                                 int components) {
    auto table = emptyNumberTable(source.rows(), components + 1);
    data.project(eigenvectors, components,
                 [&](int first, int n, const T* values) { table->setRowsFrom(first, n, values); });
    finishResult(*table, source);
    return table;
}

template <typename T>
void pcaIn(mPCAOption& o, mApp& main, mApp* second, PcaOutcome& out) {
    const mDane& t = *main.getTable();
    const int r = t.rows(), c = t.cols();
    o.components = std::min(o.components, c - 1);
    WorkerPool pool(main.threads());
    // The data matrix is read from the table a block of rows at a time, and the projection goes into the
    // new table as it is made: no matrix of the whole table is held.
    const FloatRows rows(t);
    auto p = std::make_unique<PCA<T>>(rows, o.iterations, o.eps, o.logToFile);
    p->logFile = o.logFile;
    p->pool = &pool;
    const bool zeroSmall = std::is_same_v<T, long double> && o.zeroSmall;
    std::unique_ptr<mDane> mainTable = emptyNumberTable(r, o.components + 1);
    const typename PCA<T>::Analysis analysis =
        p->run(o.components, o.qrMethod, zeroSmall,
               [&](int first, int n, const T* values) { mainTable->setRowsFrom(first, n, values); });
    out.qr = analysis.qr;
    if (!analysis.projected) return reportQr(out);
    finishResult(*mainTable, t);
    std::unique_ptr<mDane> secondTable;
    if (second) {
        const mDane& t2 = *second->getTable();
        if (t2.cols() != c) {
            out.messages.push_back({txt::kError, txt::kVectorLength});
        } else {
            const FloatRows rows2(t2);
            PCA<T> p2(rows2, o.iterations, o.eps, o.logToFile);
            p2.logFile = o.logFile;
            p2.pool = &pool;
            secondTable = projected(t2, p2, *p, o.components);
        }
    }
    install(main, std::move(mainTable));
    out.mainChanged = true;
    if (secondTable) install(*second, std::move(secondTable)), out.secondChanged = true;
    reportQr(out);
}

// Row i of the result: the scalar products of row i of the data with each vector, then the class value.
std::vector<float> combine(const mDane& data, const std::vector<float>& vectors, int count, int length) {
    const int r = data.rows(), c = data.cols();
    const std::vector<float> d = data.toFloatMatrix();
    const std::size_t width = std::size_t(count) + 1;
    std::vector<float> result(std::size_t(r) * width);
    for (int i = 0; i < r; ++i) {
        const float* x = d.data() + std::size_t(i) * std::size_t(c);
        float* out = result.data() + std::size_t(i) * width;
        for (int j = 0; j < count; ++j) {
            const float* e = vectors.data() + std::size_t(j) * std::size_t(length);
            float sum = 0;
            for (int k = 0; k < length; ++k) sum += x[k] * e[k];
            out[j] = sum;
        }
        out[count] = x[c - 1];
    }
    return result;
}

}  // namespace

PcaOutcome runPcaTask(mPCAOption& options, mApp& main, mApp* second) {
    PcaOutcome out;
    try {
        switch (options.precision) {
            case PcaPrecision::LongDouble:
                pcaIn<long double>(options, main, second, out);
                break;
            case PcaPrecision::Double:
                pcaIn<double>(options, main, second, out);
                break;
            case PcaPrecision::Float:
                pcaIn<float>(options, main, second, out);
                break;
        }
    } catch (const TextMessage& e) {
        out.messages.push_back({txt::kError, e.text()});
    }
    return out;
}

PcaOutcome runCombination(mApp& main, mApp* second, const std::string& vectorsFile) {
    PcaOutcome out;
    try {
        mApp vectors(vectorsFile);
        vectors.load(vectorsFile);
        const mDane& e = *vectors.getTable();
        const int n = e.rows(), length = e.cols();
        const std::vector<float> matrix = e.toFloatMatrix();
        const mDane& t = *main.getTable();
        if (t.cols() != length + 1) {
            out.messages.push_back({txt::kError, txt::kVectorLength});
            return out;
        }
        auto table = resultTable(t, n + 1, combine(t, matrix, n, length));
        std::unique_ptr<mDane> secondTable;
        if (second && second->getTable()->cols() != length + 1)
            out.messages.push_back({txt::kError, txt::kVectorLength});
        else if (second)
            secondTable =
                resultTable(*second->getTable(), n + 1, combine(*second->getTable(), matrix, n, length));
        install(main, std::move(table));
        out.mainChanged = true;
        if (secondTable) install(*second, std::move(secondTable)), out.secondChanged = true;
    } catch (const TextMessage& e) {
        out.messages.push_back({txt::kError, e.text()});
    }
    return out;
}
