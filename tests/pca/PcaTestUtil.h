#pragma once
// Helpers of the PCA tests: matrices from literals and a scratch working directory for the log.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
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

// Runs a test body in a fresh temporary directory and returns to the previous one afterwards.
class ScratchDir {
  public:
    ScratchDir() : old_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvel-pca-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::filesystem::current_path(dir_);
    }
    ~ScratchDir() {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path old_, dir_;
};
