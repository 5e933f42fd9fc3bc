// The matrix, its covariance, projection and log; the solvers and the driver come from the two
// implementation headers included below, so that the three instantiations are made here once.
#include "pca/PCA.h"

#include <algorithm>

#include "core/FloatRows.h"
#include "core/Messages.h"
#include "core/WorkerPool.h"
#include "pca/PcaLog.h"
#include "pca/Zle.h"

namespace {

int rowCount(int rows) {
    return rows < 0 ? 0 : rows;
}

}  // namespace

template <typename T>
PCA<T>::PCA(int rows, int cols, const float* source, int iterationLimit, long double accuracy, bool log)
    : logToFile(log),
      iterations(iterationLimit),
      eps(accuracy),
      rows_(rowCount(rows)),
      cols_(cols <= 0 ? rowCount(rows) : cols),
      data_(source ? std::vector<T>(source, source + std::size_t(rows_) * std::size_t(cols_))
                   : std::vector<T>(std::size_t(rows_) * std::size_t(cols_), T(0))) {}

template <typename T>
PCA<T>::PCA(int rows, int cols, std::vector<float>&& values, int iterationLimit, long double accuracy,
            bool log)
    : logToFile(log),
      iterations(iterationLimit),
      eps(accuracy),
      rows_(rowCount(rows)),
      cols_(cols <= 0 ? rowCount(rows) : cols),
      values_(std::move(values)) {
    values_.resize(std::size_t(rows_) * std::size_t(cols_), 0.0f);
}

template <typename T>
PCA<T>::PCA(const FloatRows& source, int iterationLimit, long double accuracy, bool log)
    : logToFile(log),
      iterations(iterationLimit),
      eps(accuracy),
      rows_(int(source.rows())),
      cols_(int(source.cols())),
      source_(&source) {}

template <typename T>
PCA<T>::PCA(int rows, int cols) : PCA(rows, cols, nullptr, 10, 1e-5L, false) {}

namespace {

using Ext = long double;
constexpr int kBlockRows = 256;

// Adds the products d[j + g] * d[k] (g < width) of the block's rows, in row order, to the running sums s.
// The sums stay in registers for the whole block.
template <int width>
void accumulate(const Ext* dev, int p, int rows, int k, int j, Ext* s) {
    Ext a[width];
    for (int g = 0; g < width; ++g) a[g] = s[g];
    for (int i = 0; i < rows; ++i) {
        const Ext* d = dev + std::size_t(i) * std::size_t(p);
        const Ext dk = d[k];
        for (int g = 0; g < width; ++g) a[g] += d[j + g] * dk;
    }
    for (int g = 0; g < width; ++g) s[g] = a[g];
}

// The sums of products of the lower triangle (j <= k), packed row by row, in runs of four sums of one row
// (or one at its end): each run is one accumulate.
struct SumRun {
    int k, j, width;
    std::size_t at;  // of its first sum in the packed triangle
};
std::vector<SumRun> sumRuns(int p) {
    std::vector<SumRun> runs;
    std::size_t at = 0;
    for (int k = 0; k < p; at += std::size_t(k) + 1, ++k) {
        int j = 0;
        for (; j + 4 <= k + 1; j += 4) runs.push_back({k, j, 4, at + std::size_t(j)});
        for (; j <= k; ++j) runs.push_back({k, j, 1, at + std::size_t(j)});
    }
    return runs;
}

// Splits the runs into parts of about equal work (their widths), one for each thread.
std::vector<std::size_t> splitRuns(const std::vector<SumRun>& runs, std::size_t parts) {
    std::size_t total = 0;
    for (const SumRun& r : runs) total += std::size_t(r.width);
    std::vector<std::size_t> ends;
    std::size_t done = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        done += std::size_t(runs[i].width);
        if (done * parts >= total * (ends.size() + 1)) ends.push_back(i + 1);
    }
    if (ends.empty() || ends.back() != runs.size()) ends.push_back(runs.size());
    return ends;
}

}  // namespace

template <typename T>
template <typename F>
decltype(auto) PCA<T>::withRows(F f) const {
    if (source_) {
        return f([this](int first, int n, std::vector<float>& scratch) -> const float* {
            scratch.resize(std::size_t(n) * std::size_t(cols_));
            source_->get(std::size_t(first), std::size_t(n), scratch.data());
            return scratch.data();
        });
    }
    if (!values_.empty())
        return f([this](int first, int, std::vector<float>&) { return values_.data() + index(first, 0); });
    return f([this](int first, int, std::vector<float>&) { return data_.data() + index(first, 0); });
}

// Every sum runs over the rows in order, as a column-by-column loop would add them, but the rows are taken a
// block at a time: their deviations from the means are formed once, and each sum stays in a register while
// it runs over the block. On a pool the sums are shared among the threads, each running all its sums over
// all the rows: the same additions in the same order.
template <typename T>
PCA<T> PCA<T>::Cov() const {
    return withRows([this](auto rowsAt) { return covarianceOf(rowsAt); });
}

template <typename T>
template <typename RowsAt>
PCA<T> PCA<T>::covarianceOf(RowsAt rowsAt) const {
    const int n = rows_, p = cols_ - 1;
    if (p < 2) throw Zle(txt::kCovDimension);
    std::vector<Ext> mean(std::size_t(p), 0.0L);
    std::vector<float> scratch;
    for (int first = 0; first < n; first += kBlockRows) {
        const int block = std::min(kBlockRows, n - first);
        const auto* rows = rowsAt(first, block, scratch);
        for (int i = 0; i < block; ++i) {
            const auto* x = rows + std::size_t(i) * std::size_t(cols_);
            for (int j = 0; j < p; ++j) mean[std::size_t(j)] += Ext(x[j]);
        }
    }
    if (n == 0) throw Zle(txt::kCovZeroRows);
    if (n == 1) throw Zle(txt::kCovOneRow);
    for (auto& m : mean) m /= Ext(n);

    std::vector<Ext> sums(std::size_t(p) * std::size_t(p + 1) / 2, 0.0L);
    const std::vector<SumRun> runs = sumRuns(p);
    const std::vector<std::size_t> ends = splitRuns(runs, pool ? pool->threads() : 1);
    forEachPart(pool, ends.size(), [&](std::size_t part) {
        const std::size_t from = part ? ends[part - 1] : 0, to = ends[part];
        std::vector<float> own;
        std::vector<Ext> dev(std::size_t(kBlockRows) * std::size_t(p));
        for (int first = 0; first < n; first += kBlockRows) {
            const int block = std::min(kBlockRows, n - first);
            const auto* rows = rowsAt(first, block, own);
            for (int i = 0; i < block; ++i) {
                const auto* x = rows + std::size_t(i) * std::size_t(cols_);
                Ext* d = dev.data() + std::size_t(i) * std::size_t(p);
                for (int j = 0; j < p; ++j) d[j] = Ext(x[j]) - mean[std::size_t(j)];
            }
            for (std::size_t r = from; r < to; ++r) {
                const SumRun& run = runs[r];
                Ext* s = sums.data() + run.at;
                if (run.width == 4)
                    accumulate<4>(dev.data(), p, block, run.k, run.j, s);
                else
                    accumulate<1>(dev.data(), p, block, run.k, run.j, s);
            }
        }
    });
    PCA result(p, p);
    const Ext divisor = Ext(n - 1);
    const Ext* s = sums.data();
    for (int k = 0; k < p; ++k)
        for (int j = 0; j <= k; ++j, ++s) result(j, k) = result(k, j) = T(*s / divisor);
    result.logFile = logFile;
    if (logToFile) result.writeLog(txt::kLogCovariance);
    result.logToFile = logToFile;
    result.eps = eps;
    result.iterations = iterations;
    return result;
}

template <typename T>
std::vector<T> PCA<T>::project(const PCA& v, int count) const {
    const std::size_t width = std::size_t(count < 0 ? 0 : count) + 1;
    std::vector<T> result(std::size_t(rows_) * width);
    project(v, count, [&](int first, int n, const T* values) {
        std::copy(values, values + std::size_t(n) * width, result.begin() + std::ptrdiff_t(first * width));
    });
    return result;
}

template <typename T>
void PCA<T>::project(const PCA& v, int count, const RowSink& sink) const {
    withRows([&](auto rowsAt) { projectionOf(rowsAt, v, count, sink); });
}

// Blocks of rows are projected on the pool and handed to the sink in order.
template <typename T>
template <typename RowsAt>
void PCA<T>::projectionOf(RowsAt rowsAt, const PCA& v, int count, const RowSink& sink) const {
    constexpr int kRows = 4096;
    const int q = cols_ - 1;
    count = count < 0 ? 0 : count;
    const std::size_t width = std::size_t(count) + 1;
    TurnOrder turns;
    forEachPart(pool, std::size_t((rows_ + kRows - 1) / kRows), [&](std::size_t b) {
        TurnOrder::Turn turn(turns, b);
        const int first = int(b) * kRows, n = std::min(kRows, rows_ - first);
        std::vector<float> scratch;
        const auto* rows = rowsAt(first, n, scratch);
        std::vector<T> result(std::size_t(n) * width);
        for (int i = 0; i < n; ++i) {
            const auto* x = rows + std::size_t(i) * std::size_t(cols_);
            T* out = result.data() + std::size_t(i) * width;
            for (int j = 0; j < count; ++j) {
                const T* e = v.row(j);
                T sum = 0;
                for (int k = 0; k < q; ++k) sum += T(x[k]) * e[k];
                out[j] = sum;
            }
            out[count] = T(x[cols_ - 1]);
        }
        if (!turn.wait()) return;
        sink(first, n, result.data());
        turn.pass();
    });
}

template <typename T>
void PCA<T>::writeLog(std::optional<std::string_view> title, QrResult result) const {
    std::ostringstream out = pcalog::numberStream();
    out << '\n' << pcalog::dateLine(std::time(nullptr)) << '\n';
    if (title) {
        out << *title;
        if (result == QrResult::Converged)
            out << '\n' << txt::kLogAllGood;
        else
            out << '\n' << txt::kLogProblems << int(result);
    }
    out << '\n';
    withRows([&](auto rowsAt) {
        std::vector<float> scratch;
        for (int i = 0; i < rows_; ++i) {
            const auto* x = rowsAt(i, 1, scratch);
            for (int j = 0; j < cols_; ++j) out << T(x[j]) << '\t';
            out << '\n';
        }
    });
    pcalog::append(logFile, out.str());
}

#include "pca/PcaRunImpl.h"
#include "pca/PcaSolversImpl.h"

template class PCA<float>;
template class PCA<double>;
template class PCA<long double>;
