#pragma once
// The eigenvalue solvers of PCA<T>: Hessenberg reduction with shifted QR iteration, and power iteration
// with Wielandt deflation. Included by PCA.cpp, which instantiates the template.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Messages.h"
#include "pca/PCA.h"
#include "pca/Zle.h"

// Gaussian elimination with pivoting, applied as a similarity transformation.
template <typename T>
void PCA<T>::ToHessenberg() {
    const int n = cols_;
    for (int m = 0; m + 2 < n; ++m) {
        const int r = m + 1;
        int h = r;
        Ext pivot = std::fabs(Ext((*this)(r, m)));
        for (int i = m + 2; i < n; ++i)
            if (std::fabs(Ext((*this)(i, m))) > pivot) pivot = std::fabs(Ext((*this)(i, m))), h = i;
        if (!(pivot > 0)) continue;
        if (h > r) {
            std::swap_ranges(row(r), row(r) + n, row(h));
            for (int j = 0; j < n; ++j) std::swap((*this)(j, r), (*this)(j, h));
        }
        for (int i = m + 2; i < n; ++i) {
            if ((*this)(r, m) == T(0))
                throw Zle(txt::kHessenbergHead + std::to_string(r) + "," + std::to_string(m) +
                          txt::kHessenbergTail);
            const Ext y = Ext((*this)(i, m)) / Ext((*this)(r, m));
            for (int j = 0; j < n; ++j) (*this)(i, j) = T(Ext((*this)(i, j)) - y * Ext((*this)(r, j)));
            for (int j = 0; j < n; ++j) (*this)(j, r) = T(Ext((*this)(j, r)) + y * Ext((*this)(j, i)));
        }
    }
    if (logToFile) writeLog(txt::kLogHessenberg);
}

// The eigenvalue of the trailing 2 x 2 block of the active block 0..n nearer to A[n][n]; A[n][n] itself
// when that block has no real eigenvalues.
template <typename T>
typename PCA<T>::Ext PCA<T>::wilkinsonShift(int n) const {
    const Ext a = (*this)(n - 1, n - 1), b = (*this)(n - 1, n), c = (*this)(n, n - 1), d = (*this)(n, n);
    const Ext delta = (a - d) / 2, bc = b * c;
    const Ext disc = delta * delta + bc;
    if (disc < 0) return d;
    const Ext denominator = std::fabs(delta) + std::sqrt(disc);
    if (denominator == 0) return d;
    return d - (delta < 0 ? -1.0L : 1.0L) * bc / denominator;
}

// A[n][n] has converged when the subdiagonal element beside it is negligible next to its neighbours.
template <typename T>
bool PCA<T>::deflatable(int n) const {
    const Ext sub = std::fabs(Ext((*this)(n, n - 1)));
    if (sub == 0) return true;
    const Ext tol = std::max(eps, Ext(4) * Ext(std::numeric_limits<T>::epsilon()));
    return sub <= tol * (std::fabs(Ext((*this)(n, n))) + std::fabs(Ext((*this)(n - 1, n - 1))));
}

// One classical Gram-Schmidt decomposition of the active block 0..n into q and r, and A = R Q.
// False, with A untouched, when the first column has norm 0.
template <typename T>
bool PCA<T>::gramSchmidtStep(int n, PCA& q, PCA& r) {
    Ext sum = 0;
    for (int j = 0; j <= n; ++j) sum += Ext((*this)(j, 0)) * Ext((*this)(j, 0));
    Ext norm = std::sqrt(sum);
    if (norm == 0) return false;
    r(0, 0) = T(norm);
    for (int j = 0; j <= n; ++j) q(j, 0) = T(Ext((*this)(j, 0)) / norm);
    for (int c = 1; c <= n; ++c) {
        for (int i = 0; i < c; ++i) {
            Ext s = 0;
            for (int l = 0; l <= n; ++l) s += Ext(q(l, i)) * Ext((*this)(l, c));
            r(i, c) = T(s);
        }
        for (int j = 0; j <= n; ++j) {
            Ext s = 0;
            for (int l = 0; l < c; ++l) s += Ext(q(j, l)) * Ext(r(l, c));
            q(j, c) = T(Ext((*this)(j, c)) - s);
        }
        sum = 0;
        for (int j = 0; j <= n; ++j) sum += Ext(q(j, c)) * Ext(q(j, c));
        norm = std::sqrt(sum);
        for (int j = 0; j <= n; ++j) q(j, c) = norm == 0 ? T(0) : T(Ext(q(j, c)) / norm);
        for (int i = 0; i < c; ++i) r(c, i) = T(0);
        r(c, c) = T(norm);
    }
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            Ext s = 0;
            for (int l = 0; l <= n; ++l) s += Ext(r(i, l)) * Ext(q(l, j));
            (*this)(i, j) = T(s);
        }
    return true;
}

template <typename T>
QrResult PCA<T>::HassenbergQR() {
    const int size = cols_;
    PCA q(size, size), r(size, size);
    QrResult result = QrResult::Converged;
    for (int n = size - 1; n > 0 && result == QrResult::Converged;) {
        int k = 0;
        do {
            if (++k > iterations) {
                result = QrResult::NotConverged;
                break;
            }
            const Ext s = wilkinsonShift(n);
            for (int j = 0; j <= n; ++j) (*this)(j, j) = T(Ext((*this)(j, j)) - s);
            const bool done = gramSchmidtStep(n, q, r);
            for (int j = 0; j <= n; ++j) (*this)(j, j) = T(Ext((*this)(j, j)) + s);
            if (!done) result = QrResult::ZeroColumn;
        } while (result == QrResult::Converged && !deflatable(n));
        if (result == QrResult::Converged) --n;
    }
    if (logToFile) writeLog(txt::kLogQR, result);
    return result;
}

template <typename T>
void PCA<T>::zeroBelowEps() {
    for (auto& a : data_)
        if (std::fabs(Ext(a)) < eps) a = T(0);
}

template <typename T>
void PCA<T>::sortEigen(std::vector<T>& lambda) {
    const std::size_t n = lambda.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < n; ++j)
            if (std::fabs(lambda[j]) > std::fabs(lambda[best])) best = j;
        std::swap(lambda[i], lambda[best]);
    }
}

template <typename T>
void PCA<T>::suppressFound(std::vector<T>& x, const std::vector<T>& lambda, int count) const {
    std::vector<T> t(static_cast<std::size_t>(cols_));
    for (int i = 0; i < count; ++i) applyShifted(x, lambda[std::size_t(i)], t);
}

// x = (A - l I) x over the full matrix, each sum accumulated in T term by term.
template <typename T>
void PCA<T>::applyShifted(std::vector<T>& x, T l, std::vector<T>& t) const {
    const int n = cols_;
    for (int j = 0; j < n; ++j) {
        T sum = 0;
        for (int k = 0; k < n; ++k) sum += (j == k ? (*this)(j, k) - l : (*this)(j, k)) * x[std::size_t(k)];
        t[std::size_t(j)] = sum;
    }
    x = t;
}

// The suppression of suppressFound. True when one of its factors left x at the rounding level of the
// factor's product, that is, x lay in the span of eigenvectors already found.
template <typename T>
bool PCA<T>::suppressVanishes(std::vector<T>& x, const std::vector<T>& lambda, int count) const {
    auto largest = [](const std::vector<T>& v) {
        Ext m = 0;
        for (T e : v) m = std::max(m, std::fabs(Ext(e)));
        return m;
    };
    Ext norm = 0;  // row-sum norm of A
    for (int j = 0; j < cols_; ++j) {
        Ext s = 0;
        for (int k = 0; k < cols_; ++k) s += std::fabs(Ext((*this)(j, k)));
        norm = std::max(norm, s);
    }
    const Ext rounding = 16 * Ext(cols_) * Ext(std::numeric_limits<T>::epsilon());
    std::vector<T> t(static_cast<std::size_t>(cols_));
    bool vanished = false;
    for (int i = 0; i < count; ++i) {
        const T l = lambda[std::size_t(i)];
        const Ext before = largest(x);
        applyShifted(x, l, t);
        if (largest(x) <= rounding * (norm + std::fabs(Ext(l))) * before) vanished = true;
    }
    return vanished;
}

// Suppresses the eigenvalues found in x. When that leaves x zero (up to rounding: x lay in the span of
// the eigenvectors found), x starts again from the first unit vector that the suppression does not turn
// into zeros.
template <typename T>
void PCA<T>::suppressOrRestart(std::vector<T>& x, const std::vector<T>& lambda, int count) const {
    if (!suppressVanishes(x, lambda, count)) return;
    for (int u = 0; u < cols_; ++u) {
        std::fill(x.begin(), x.end(), T(0));
        x[std::size_t(u)] = T(1);
        if (!suppressVanishes(x, lambda, count)) return;
    }
}

// Removes from x its parts along the eigenvectors found so far (rows 0..count-1 of v) once they pass the
// rounding level of T. Right after the suppression these parts are zero in exact arithmetic and every
// product keeps them so; it is rounding that makes them grow back, by the ratio of the eigenvalues at every
// step, which in single precision swamps the wanted eigenvector long before the next suppression.
template <typename T>
void PCA<T>::removeFound(std::vector<T>& x, const PCA& v, int count) const {
    Ext length = 0;
    for (int k = 0; k < cols_; ++k) length += Ext(x[std::size_t(k)]) * Ext(x[std::size_t(k)]);
    const Ext noise = 4 * Ext(std::numeric_limits<T>::epsilon()) * std::sqrt(length);
    for (int i = 0; i < count; ++i) {
        const T* e = v.row(i);
        Ext dot = 0, norm = 0;
        for (int k = 0; k < cols_; ++k) {
            dot += Ext(x[std::size_t(k)]) * Ext(e[k]);
            norm += Ext(e[k]) * Ext(e[k]);
        }
        if (norm == 0 || std::fabs(dot) <= noise * std::sqrt(norm)) continue;
        const Ext f = dot / norm;
        for (int k = 0; k < cols_; ++k) x[std::size_t(k)] = T(Ext(x[std::size_t(k)]) - f * Ext(e[k]));
    }
}

template <typename T>
void PCA<T>::powerIteration(PCA& v, std::vector<T>& lambda, int n, int r, bool store) const {
    const int size = cols_;
    std::vector<T> x(std::size_t(size), T(0)), y(std::size_t(size), T(0));
    std::fill_n(x.begin(), n, T(1));
    T b = 0;
    bool flip = false;  // the element of x where |y| was largest was negative
    const bool filter = r >= 1 && n == size && !store;
    for (int step = 0; step < iterations; ++step) {
        if (filter && step % 10 == 0)
            suppressOrRestart(x, lambda, r);
        else if (filter)
            removeFound(x, v, r);
        for (int j = 0; j < n; ++j) {
            Ext s = 0;
            for (int k = 0; k < n; ++k) s += Ext(x[std::size_t(k)]) * Ext((*this)(j, k));
            y[std::size_t(j)] = T(s);
        }
        int at = 0;
        b = y[0];
        T m = std::fabs(y[0]);
        for (int j = 1; j < n; ++j)
            if (std::fabs(y[std::size_t(j)]) > m) b = y[std::size_t(j)], m = std::fabs(b), at = j;
        if (m == T(0)) break;
        flip = x[std::size_t(at)] < T(0);
        for (int j = 0; j < n; ++j) x[std::size_t(j)] = T(Ext(y[std::size_t(j)]) / Ext(m));
        if (filter && std::fabs(T(lambda[std::size_t(r)] - b)) < eps) break;
    }
    std::copy_n(x.begin(), n, v.row(r));
    if (store) lambda[std::size_t(r)] = flip ? T(-b) : b;
}

// Wielandt deflation by eigenvector r on the leading n x n block: each row j loses v[j] / v[g] times the
// pivot row g as it stood before the step, then row and column g leave the block.
template <typename T>
void PCA<T>::RedukcjaWielandta(const PCA& v, int r, int n) {
    const T* e = v.row(r);
    int g = 0;
    for (int i = 1; i < n; ++i)
        if (std::fabs(e[i]) > std::fabs(e[g])) g = i;
    const std::vector<T> pivot(row(g), row(g) + n);
    for (int j = 0; j < n; ++j) {
        const Ext factor = Ext(e[j]) / Ext(e[g]);
        for (int i = 0; i < n; ++i)
            (*this)(j, i) = T(Ext((*this)(j, i)) - factor * Ext(pivot[std::size_t(i)]));
    }
    if (g != n - 1) removeRowColumn(g, n);
    if (logToFile) writeLog(txt::kLogWielandt);
}

// Rows g+1..n-1 move up, the old row g goes to position n-1, and in every row below n the elements
// g+1..n-1 move one place left (element n-1 keeps its value).
template <typename T>
void PCA<T>::removeRowColumn(int g, int n) {
    std::vector<T> old(row(g), row(g) + cols_);
    for (int j = g; j + 1 < n; ++j) std::copy_n(row(j + 1), cols_, row(j));
    std::copy(old.begin(), old.end(), row(n - 1));
    for (int j = 0; j < n; ++j) std::copy(row(j) + g + 1, row(j) + n, row(j) + g);
}
