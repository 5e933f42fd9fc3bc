#pragma once
// PCA<T>: one dense matrix of element type T with the settings of the analysis that works on it. The same
// class is the data matrix (class column last), the covariance matrix, the solvers' working matrix and the
// store of eigenvectors (eigenvector j in row j). Instantiated for float, double and long double.
// Sums, norms, multipliers and shifts are formed in 80-bit extended precision (Ext) and rounded to T only
// where they are stored.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pca/PcaLog.h"

class FloatRows;
class WorkerPool;

// How the shifted QR iteration ended; the numbers are those the log prints.
enum class QrResult {
    Converged = 0,
    ZeroColumn = 2,    // a zero column appeared in the shifted block
    NotConverged = 3,  // an eigenvalue needed more than the iteration limit
};

template <typename T>
class PCA {
  public:
    using Ext = long double;

    bool classLast = true;  // the last column holds the class value
    bool logToFile = false;
    std::string logFile = pcalog::kFileName;  // where writeLog appends (relative: the working directory)
    int iterations = 10;
    long double eps = 1e-5L;
    // Where the covariance and the projection share their work (none: on the calling thread). Every sum
    // runs over the rows in the same order whatever the number of threads, so the results are the same.
    WorkerPool* pool = nullptr;

    // A rows x cols matrix; rows < 0 counts as 0 and cols <= 0 makes it square. Elements start at 0;
    // with a source (row-major floats) every element is copied from it.
    PCA(int rows, int cols, const float* source, int iterationLimit, long double accuracy, bool log);
    // A data matrix that keeps the floats it is made of (rows x cols, row-major) instead of a copy in T:
    // every float is exactly a T, so Cov, project, run and writeLog give what the copy would give, in a
    // quarter of the memory for long double. Its elements are not reached through operator() and row().
    PCA(int rows, int cols, std::vector<float>&& values, int iterationLimit, long double accuracy, bool log);
    // A data matrix read from a table a block of rows at a time (source must outlive the matrix and its table
    // stay unchanged): what the matrix of the table's floats gives, in no memory of its own.
    PCA(const FloatRows& source, int iterationLimit, long double accuracy, bool log);
    // An empty matrix with the default settings (10 iterations, eps 1e-5, no log).
    PCA(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    T& operator()(int i, int j) { return data_[index(i, j)]; }
    const T& operator()(int i, int j) const { return data_[index(i, j)]; }
    T* row(int i) { return data_.data() + index(i, 0); }
    const T* row(int i) const { return data_.data() + index(i, 0); }

    // The covariance matrix of the attribute columns (the class column left out), divisor n - 1.
    // Throws Zle for fewer than two attribute columns, for no rows and for one row.
    PCA Cov() const;
    // Row-major rows x (count + 1): each row's scalar products with eigenvectors 0..count-1 of v
    // (accumulated in T), then its class value.
    std::vector<T> project(const PCA& v, int count) const;
    // Rows of a projection, handed over as they are made: rows first .. first + n - 1, count + 1 values a
    // row.
    using RowSink = std::function<void(int first, int n, const T* values)>;
    // The same projection handed to sink a block of rows at a time, in row order (the blocks are made on
    // the pool, sink is called on one thread at a time).
    void project(const PCA& v, int count, const RowSink& sink) const;
    // Appends the matrix to the log file: date line, optional title with the result, the elements.
    void writeLog(std::optional<std::string_view> title, QrResult result = QrResult::Converged) const;

    // ---- eigenvalue solvers (PcaSolversImpl.h) ----
    void ToHessenberg();
    // The eigenvalues end on the diagonal, also when the iteration did not converge.
    QrResult HassenbergQR();
    void zeroBelowEps();
    static void sortEigen(std::vector<T>& lambda);
    void suppressFound(std::vector<T>& x, const std::vector<T>& lambda, int count) const;
    void powerIteration(PCA& v, std::vector<T>& lambda, int n, int r, bool store) const;
    void RedukcjaWielandta(const PCA& v, int r, int n);

    // ---- the analysis (PcaRunImpl.h) ----
    struct Analysis {
        std::vector<T> projection;   // empty when components <= 0, or when a sink took it
        bool projected = false;      // the data were projected (components > 0)
        std::optional<QrResult> qr;  // none for the Wielandt method
    };
    // On the data matrix: covariance, eigenvalues, eigenvectors and the projection on the first
    // components ones, into the result or, given a sink, to the sink as it is made. Afterwards the object
    // holds the eigenvector store.
    Analysis run(int components, bool qrMethod, bool zeroSmall, const RowSink& sink = {});

  private:
    std::size_t index(int i, int j) const { return std::size_t(i) * std::size_t(cols_) + std::size_t(j); }
    // Calls f(rowsAt) with the data in the form the matrix keeps them: rowsAt(first, n, scratch) gives the
    // address of rows first .. first + n - 1 (row-major, of floats or of T), filling scratch when the rows
    // must be made.
    template <typename F>
    decltype(auto) withRows(F f) const;
    template <typename RowsAt>
    PCA covarianceOf(RowsAt rowsAt) const;
    template <typename RowsAt>
    void projectionOf(RowsAt rowsAt, const PCA& v, int count, const RowSink& sink) const;
    // Solver steps.
    Ext wilkinsonShift(int n) const;
    bool deflatable(int n) const;
    bool gramSchmidtStep(int n, PCA& q, PCA& r);
    void removeRowColumn(int g, int n);
    void applyShifted(std::vector<T>& x, T l, std::vector<T>& t) const;
    bool suppressVanishes(std::vector<T>& x, const std::vector<T>& lambda, int count) const;
    void suppressOrRestart(std::vector<T>& x, const std::vector<T>& lambda, int count) const;
    void removeFound(std::vector<T>& x, const PCA& v, int count) const;
    // Analysis steps.
    QrResult solveByQR(std::vector<T>& lambda, bool zeroSmall);
    void solveByWielandt(PCA& v, std::vector<T>& lambda, int components);
    void writeEigenvalueLine(const std::vector<T>& lambda) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> data_;                // row-major
    std::vector<float> values_;          // a data matrix kept as floats (data_ is then empty)
    const FloatRows* source_ = nullptr;  // a data matrix read from a table (data_ and values_ are then empty)
};

extern template class PCA<float>;
extern template class PCA<double>;
extern template class PCA<long double>;
