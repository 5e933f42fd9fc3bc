// The matrix, its covariance, projection and log; the solvers and the driver come from the two
// implementation headers included below, so that the three instantiations are made here once.
#include "pca/PCA.h"

#include <algorithm>

#include "core/Messages.h"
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

}  // namespace

// Every sum runs over the rows in order, as a column-by-column loop would add them, but the rows are taken a
// block at a time: their deviations from the means are formed once, and each sum stays in a register while
// it runs over the block.
template <typename T>
PCA<T> PCA<T>::Cov() const {
    return values_.empty() ? covarianceOf(data_.data()) : covarianceOf(values_.data());
}

template <typename T>
template <typename E>
PCA<T> PCA<T>::covarianceOf(const E* data) const {
    const int n = rows_, p = cols_ - 1;
    if (p < 2) throw Zle(txt::kCovDimension);
    auto rowOf = [&](int i) { return data + index(i, 0); };
    std::vector<Ext> mean(std::size_t(p), 0.0L);
    for (int i = 0; i < n; ++i) {
        const E* x = rowOf(i);
        for (int j = 0; j < p; ++j) mean[std::size_t(j)] += Ext(x[j]);
    }
    if (n == 0) throw Zle(txt::kCovZeroRows);
    if (n == 1) throw Zle(txt::kCovOneRow);
    for (auto& m : mean) m /= Ext(n);

    // Lower triangle (j <= k) of the sums of products, packed row by row.
    std::vector<Ext> sums(std::size_t(p) * std::size_t(p + 1) / 2, 0.0L);
    std::vector<Ext> dev(std::size_t(kBlockRows) * std::size_t(p));
    for (int first = 0; first < n; first += kBlockRows) {
        const int block = std::min(kBlockRows, n - first);
        for (int i = 0; i < block; ++i) {
            const E* x = rowOf(first + i);
            Ext* d = dev.data() + std::size_t(i) * std::size_t(p);
            for (int j = 0; j < p; ++j) d[j] = Ext(x[j]) - mean[std::size_t(j)];
        }
        Ext* s = sums.data();
        for (int k = 0; k < p; s += k + 1, ++k) {
            int j = 0;
            for (; j + 4 <= k + 1; j += 4) accumulate<4>(dev.data(), p, block, k, j, s + j);
            for (; j <= k; ++j) accumulate<1>(dev.data(), p, block, k, j, s + j);
        }
    }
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
    return values_.empty() ? projectionOf(data_.data(), v, count) : projectionOf(values_.data(), v, count);
}

template <typename T>
template <typename E>
std::vector<T> PCA<T>::projectionOf(const E* data, const PCA& v, int count) const {
    const int q = cols_ - 1;
    count = count < 0 ? 0 : count;
    const std::size_t width = std::size_t(count) + 1;
    std::vector<T> result(std::size_t(rows_) * width);
    for (int i = 0; i < rows_; ++i) {
        const E* x = data + index(i, 0);
        T* out = result.data() + std::size_t(i) * width;
        for (int j = 0; j < count; ++j) {
            const T* e = v.row(j);
            T sum = 0;
            for (int k = 0; k < q; ++k) sum += T(x[k]) * e[k];
            out[j] = sum;
        }
        out[count] = T(x[cols_ - 1]);
    }
    return result;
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
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < cols_; ++j) out << element(i, j) << '\t';
        out << '\n';
    }
    pcalog::append(logFile, out.str());
}

#include "pca/PcaRunImpl.h"
#include "pca/PcaSolversImpl.h"

template class PCA<float>;
template class PCA<double>;
template class PCA<long double>;
