// The data matrix in each of its forms (its own elements, the table's floats, the table read a block of rows
// at a time), on one thread or shared among several: every covariance, projection and analysis is the
// same to the last bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/FloatRows.h"
#include "core/WorkerPool.h"
#include "core/mDane.h"
#include "pca/PCA.h"

namespace {

// A table of rows x cols numbers written with five significant digits (a column of them read as
// numbers, a few cells not numbers at all, and a class column last), and its floats.
mDane numbersTable(int rows, int cols) {
    std::mt19937 draw(11);
    std::normal_distribution<double> normal(0.0, 4.0);
    mDane t(rows, cols);
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(cols));
    char text[32];
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            const double v = c + 1 == cols ? double(r % 3) : normal(draw) * (c + 1) + c;
            std::snprintf(text, sizeof text, "%.5g", v);
            texts[std::size_t(c)].push_back(r % 101 == 7 ? "?" : text);
        }
    for (int c = 0; c < cols; ++c) {
        Column col(static_cast<std::size_t>(rows));
        col.allowNumbers();
        const std::vector<std::string_view> views(texts[std::size_t(c)].begin(), texts[std::size_t(c)].end());
        col.setRun(0, views.data(), views.size());
        col.settle();
        t.column(c) = std::move(col);
    }
    return t;
}

template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(T) < 10 ? sizeof(T) : 10) != 0) return false;
    return true;
}

template <typename T>
std::vector<T> elements(const PCA<T>& m) {
    std::vector<T> out;
    for (int i = 0; i < m.rows(); ++i)
        for (int j = 0; j < m.cols(); ++j) out.push_back(m(i, j));
    return out;
}

template <typename T>
class PcaSources : public ::testing::Test {};
using Precisions = ::testing::Types<float, double, long double>;
TYPED_TEST_SUITE(PcaSources, Precisions);

TYPED_TEST(PcaSources, EveryFormAndEveryThreadCountGiveTheSameBits) {
    using T = TypeParam;
    const int rows = 10000, cols = 9;
    const mDane table = numbersTable(rows, cols);
    ASSERT_TRUE(table.column(0).numeric());
    const std::vector<float> floats = table.toFloatMatrix();
    PCA<T> copied(rows, cols, floats.data(), 50, 1e-11L, false);
    const PCA<T> reference = copied;  // its own elements, one thread
    const PCA<T> cov = reference.Cov();
    PCA<T> analysed = reference;
    const auto analysis = analysed.run(4, true, false);
    const FloatRows source(table);
    for (unsigned threads : {1u, 2u, 5u}) {
        WorkerPool pool(threads);
        PCA<T> kept(rows, cols, std::vector<float>(floats), 50, 1e-11L, false);
        PCA<T> read(source, 50, 1e-11L, false);
        for (PCA<T>* m : {&copied, &kept, &read}) {
            m->pool = &pool;
            EXPECT_TRUE(sameBits(elements(m->Cov()), elements(cov))) << threads;
            EXPECT_TRUE(sameBits(m->project(analysed, 4), analysis.projection)) << threads;
        }
        // The projection handed over in blocks, in row order.
        std::vector<T> streamed;
        int next = 0;
        read.project(analysed, 4, [&](int first, int n, const T* values) {
            EXPECT_EQ(first, next);
            next = first + n;
            streamed.insert(streamed.end(), values, values + std::size_t(n) * 5);
        });
        EXPECT_EQ(next, rows);
        EXPECT_TRUE(sameBits(streamed, analysis.projection));
        PCA<T> again(source, 50, 1e-11L, false);
        again.pool = &pool;
        EXPECT_TRUE(sameBits(again.run(4, true, false).projection, analysis.projection)) << threads;
    }
}

}  // namespace
