#pragma once
// Matrices of the PCA tests from literals.
#include <initializer_list>
#include <vector>

#include "pca/PCA.h"

template <typename T>
PCA<T> matrix(std::initializer_list<std::initializer_list<double>> rows, int iterations = 50,
              long double eps = 1e-11L) {
    std::vector<float> flat;
    int cols = 0;
    for (auto& r : rows) {
        cols = int(r.size());
        for (double v : r) flat.push_back(float(v));
    }
    PCA<T> m(int(rows.size()), cols, flat.data(), iterations, eps, false);
    return m;
}

// A square matrix with elements exactly of type T (not rounded through float).
template <typename T>
PCA<T> square(const std::vector<long double>& values, int n, int iterations = 50, long double eps = 1e-11L) {
    PCA<T> m(n, n, nullptr, iterations, eps, false);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m(i, j) = T(values[std::size_t(i * n + j)]);
    return m;
}
