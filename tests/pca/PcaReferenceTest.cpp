// The solvers against an independent reference, Eigen's self-adjoint eigensolver, on random matrices.
#ifdef MORVEL_HAVE_EIGEN
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <random>

#include "pca/PCA.h"

namespace {

using Matrix = Eigen::MatrixXd;

// A random symmetric positive semi-definite matrix B B^T of size n, some of them of lower rank.
Matrix randomCovariance(int n, std::mt19937& rnd) {
    std::normal_distribution<double> normal;
    const int rank = n > 3 && n % 3 == 0 ? n - 1 : n;
    Matrix b(n, rank);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < rank; ++j) b(i, j) = normal(rnd);
    return b * b.transpose();
}

// A random symmetric matrix whose eigenvalues fall by a factor of at least two from one to the next.
Matrix separatedCovariance(int n, std::mt19937& rnd, Eigen::VectorXd& lambda) {
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> ratio(0.1, 0.5);
    Matrix g(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) g(i, j) = normal(rnd);
    Matrix q = Eigen::HouseholderQR<Matrix>(g).householderQ();
    lambda.resize(n);
    lambda(0) = 10;
    for (int i = 1; i < n; ++i) lambda(i) = lambda(i - 1) * ratio(rnd);
    return q * lambda.asDiagonal() * q.transpose();
}

template <typename T>
PCA<T> toPca(const Matrix& a, int iterations, long double eps) {
    PCA<T> m(int(a.rows()), int(a.cols()), nullptr, iterations, eps, false);
    for (int i = 0; i < a.rows(); ++i)
        for (int j = 0; j < a.cols(); ++j) m(i, j) = T(a(i, j));
    return m;
}

// Relative tolerance of an eigenvalue, against the largest one, that fits the element type.
template <typename T>
double tolerance() {
    return std::is_same_v<T, float> ? 2e-3 : std::is_same_v<T, double> ? 1e-8 : 1e-9;
}

}  // namespace

template <typename T>
class Reference : public ::testing::Test {};
using Precisions = ::testing::Types<float, double, long double>;
TYPED_TEST_SUITE(Reference, Precisions);

TYPED_TEST(Reference, QrConvergesOnRandomCovariances) {
    std::mt19937 rnd(20240611);
    for (int n = 2; n <= 30; ++n) {
        for (int trial = 0; trial < 3; ++trial) {
            const Matrix a = randomCovariance(n, rnd);
            Eigen::VectorXd expected = Eigen::SelfAdjointEigenSolver<Matrix>(a).eigenvalues();
            std::sort(expected.data(), expected.data() + n, std::greater<>());
            auto m = toPca<TypeParam>(a, 50, 1e-11L);
            m.ToHessenberg();
            ASSERT_EQ(m.HassenbergQR(), QrResult::Converged) << "size " << n << " trial " << trial;
            std::vector<TypeParam> got;
            for (int i = 0; i < n; ++i) got.push_back(m(i, i));
            PCA<TypeParam>::sortEigen(got);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(double(got[std::size_t(i)]), expected(i), tolerance<TypeParam>() * expected(0))
                    << "size " << n << " eigenvalue " << i;
        }
    }
}

TYPED_TEST(Reference, WielandtFindsWellSeparatedEigenvalues) {
    std::mt19937 rnd(7);
    for (int n = 2; n <= 12; ++n) {
        Eigen::VectorXd expected;
        const Matrix a = separatedCovariance(n, rnd, expected);
        for (int components : {1, n / 2, n}) {
            if (components < 1) continue;
            auto m = toPca<TypeParam>(a, 200, 1e-11L);
            PCA<TypeParam> v(n, n);
            std::vector<TypeParam> lambda(std::size_t(n), 0);
            // The driver's Wielandt steps.
            const int found = components < n ? components : n - 1;
            for (int k = 0; k < found; ++k) {
                if (k > 0) m.RedukcjaWielandta(v, k - 1, n - k + 1);
                m.powerIteration(v, lambda, n - k, k, true);
            }
            if (components == n) {
                m.RedukcjaWielandta(v, n - 2, 2);
                lambda[std::size_t(n - 1)] = m(0, 0);
            }
            for (int i = 0; i < components; ++i)
                EXPECT_NEAR(double(lambda[std::size_t(i)]), expected(i),
                            20 * tolerance<TypeParam>() * expected(0))
                    << "size " << n << " eigenvalue " << i;
        }
    }
}

TYPED_TEST(Reference, EigenvectorsOfTheAnalysisAreTheReferenceOnes) {
    std::mt19937 rnd(99);
    const int n = 4;
    Eigen::VectorXd lambda(n);
    lambda << 10, 5, 2.5, 1.25;
    Matrix g(n, n);
    std::normal_distribution<double> normal;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) g(i, j) = normal(rnd);
    const Matrix q = Eigen::HouseholderQR<Matrix>(g).householderQ();
    const Matrix a = q * lambda.asDiagonal() * q.transpose();
    Eigen::SelfAdjointEigenSolver<Matrix> solver(a);
    // Data rows whose covariance is a: the columns of c L with a = L L^T and their negatives, c^2 = (2n - 1)
    // / 2.
    const Matrix l = Eigen::LLT<Matrix>(a).matrixL();
    std::vector<float> rows;
    for (int i = 0; i < n; ++i)
        for (int sign : {1, -1}) {
            for (int j = 0; j < n; ++j) rows.push_back(float(sign * std::sqrt((2.0 * n - 1) / 2) * l(j, i)));
            rows.push_back(1);
        }
    PCA<TypeParam> data(2 * n, n + 1, rows.data(), 200, 1e-11L, false);
    EXPECT_EQ(data.run(n, true, false).qr, QrResult::Converged);
    // Between two suppressions the power iteration lets the rounding error along the larger eigenvectors
    // grow again: in float only the leading eigenvectors keep their direction.
    const int reliable = std::is_same_v<TypeParam, float> ? 2 : n;
    for (int k = 0; k < reliable; ++k) {
        Eigen::VectorXd ref = solver.eigenvectors().col(n - 1 - k);
        Eigen::VectorXd got(n);
        for (int j = 0; j < n; ++j) got(j) = double(data(k, j));
        const double cosine = std::fabs(got.dot(ref)) / got.norm();
        EXPECT_NEAR(cosine, 1.0, (std::is_same_v<TypeParam, float> ? 5e-3 : 1e-6)) << "eigenvector " << k;
    }
}

#endif  // MORVEL_HAVE_EIGEN
