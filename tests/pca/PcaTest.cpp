// The matrix, covariance, projection and the solvers on the worked examples and on each mend.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PcaFixtures.h"
#include "core/Messages.h"
#include "core/TextMessage.h"
#include "pca/PCA.h"
#include "pca/Zle.h"

template <typename T>
class PcaTyped : public ::testing::Test {
  protected:
    // Tolerance of an element computed in T.
    static double tol() { return std::is_same_v<T, float> ? 1e-5 : 1e-12; }
};
using Precisions = ::testing::Types<float, double, long double>;
TYPED_TEST_SUITE(PcaTyped, Precisions);

TYPED_TEST(PcaTyped, CovarianceOfTheWorkedExampleDividesByRowsMinusOne) {
    auto data = matrix<TypeParam>({{1, 2, 0}, {3, 6, 1}}, 7, 1e-3L);
    auto cov = data.Cov();
    ASSERT_EQ(cov.rows(), 2);
    ASSERT_EQ(cov.cols(), 2);
    EXPECT_EQ(cov(0, 0), TypeParam(2));
    EXPECT_EQ(cov(0, 1), TypeParam(4));
    EXPECT_EQ(cov(1, 0), TypeParam(4));
    EXPECT_EQ(cov(1, 1), TypeParam(8));
    EXPECT_EQ(cov.iterations, 7);  // the result takes the data's settings
    EXPECT_EQ(cov.eps, 1e-3L);
}

TYPED_TEST(PcaTyped, CovarianceRejectsShapesItCannotDivide) {
    struct Case {
        PCA<TypeParam> data;
        std::string message;
    };
    Case cases[] = {
        {matrix<TypeParam>({{1, 0}, {2, 1}}), txt::kCovDimension},
        {PCA<TypeParam>(0, 3, nullptr, 50, 1e-6L, false), txt::kCovZeroRows},
        {matrix<TypeParam>({{1, 2, 0}}), txt::kCovOneRow},
    };
    for (const auto& c : cases) {
        try {
            c.data.Cov();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const TextMessage& e) {  // Zle is a text message
            EXPECT_EQ(e.text(), c.message);
        }
    }
    EXPECT_THROW(cases[2].data.Cov(), Zle);
}

TYPED_TEST(PcaTyped, ProjectionKeepsTheClassAndDoesNotCentre) {
    auto data = matrix<TypeParam>({{1, 2, 1}});
    auto v = square<TypeParam>({0.6L, 0.8L, 0, 0}, 2);
    auto out = data.project(v, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(double(out[0]), 2.2, this->tol() * 10);
    EXPECT_EQ(out[1], TypeParam(1));
}

TYPED_TEST(PcaTyped, WorkedExampleProjectsOnTheFirstEigenvector) {
    auto data = matrix<TypeParam>({{1, 2, 0}, {3, 6, 1}});
    const auto analysis = data.run(1, true, false);
    EXPECT_EQ(analysis.qr, QrResult::Converged);
    const auto& out = analysis.projection;
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(double(out[0]), 2.5, 1e-5);
    EXPECT_EQ(out[1], TypeParam(0));
    EXPECT_NEAR(double(out[2]), 7.5, 1e-5);
    EXPECT_EQ(out[3], TypeParam(1));
    // The object now holds the eigenvector store, largest element scaled to 1.
    ASSERT_EQ(data.rows(), 2);
    EXPECT_NEAR(double(data(0, 0)), 0.5, 1e-6);
    EXPECT_EQ(data(0, 1), TypeParam(1));
}

// Diagonal of the QR result, sorted by magnitude.
template <typename T>
std::vector<T> qrEigenvalues(PCA<T> a, QrResult& result) {
    a.ToHessenberg();
    result = a.HassenbergQR();
    std::vector<T> l;
    for (int i = 0; i < a.cols(); ++i) l.push_back(a(i, i));
    PCA<T>::sortEigen(l);
    return l;
}

TYPED_TEST(PcaTyped, QrOnTheTwoByTwoExamples) {
    struct Case {
        std::vector<long double> a;
        QrResult result;
        std::vector<double> lambda;
    };
    const Case cases[] = {
        {{2, 0, 0, 1}, QrResult::Converged, {2, 1}},
        {{1, 0, 0, 1}, QrResult::ZeroColumn, {1, 1}},  // the shifted first column is zero
        {{2, 1, 1, 2}, QrResult::Converged, {3, 1}},   // not 2 and 2: the subdiagonal element decides
        {{2, 4, 4, 8}, QrResult::Converged, {10, 0}},
    };
    for (const auto& c : cases) {
        QrResult result{};
        auto l = qrEigenvalues(square<TypeParam>(c.a, 2), result);
        EXPECT_EQ(result, c.result);
        EXPECT_NEAR(double(l[0]), c.lambda[0], 1e-5);
        EXPECT_NEAR(double(l[1]), c.lambda[1], 1e-5);
    }
}

TYPED_TEST(PcaTyped, QrOnTheThreeByThreeExample) {
    QrResult result{};
    auto l = qrEigenvalues(square<TypeParam>({4, 2, 0.6L, 2, 2, 0.4L, 0.6L, 0.4L, 1}, 3), result);
    EXPECT_EQ(result, QrResult::Converged);
    EXPECT_NEAR(double(l[0] + l[1] + l[2]), 7.0, 1e-5);
    EXPECT_NEAR(double(l[0] * l[1] * l[2]), 3.6, 1e-5);
    EXPECT_NEAR(double(l[0]), 5.355, 1e-3);
    EXPECT_GT(l[1], l[2]);
}

TYPED_TEST(PcaTyped, QrStopsUnconvergedAtTheIterationLimit) {
    QrResult result{};
    qrEigenvalues(square<TypeParam>({4, 2, 0.6L, 1, 2, 2, 0.4L, 1, 0.6L, 0.4L, 1, 1, 1, 1, 1, 3}, 4, 1),
                  result);
    EXPECT_EQ(result, QrResult::NotConverged);
}

TYPED_TEST(PcaTyped, ZeroingClearsElementsBelowEps) {
    auto a = square<TypeParam>({1e-13L, 0.5L, -2e-12L, 3}, 2);
    a.zeroBelowEps();
    EXPECT_EQ(a(0, 0), TypeParam(0));
    EXPECT_EQ(a(1, 0), TypeParam(0));
    EXPECT_EQ(a(0, 1), TypeParam(0.5L));
    EXPECT_EQ(a(1, 1), TypeParam(3));
}

TYPED_TEST(PcaTyped, SortEigenOrdersByMagnitudeKeepingEarlierOfEqualOnes) {
    std::vector<TypeParam> l{1, -5, 3, 5, -0.5};
    PCA<TypeParam>::sortEigen(l);
    EXPECT_EQ(l, (std::vector<TypeParam>{-5, 5, 3, 1, -0.5}));
}

TYPED_TEST(PcaTyped, PowerIterationOnADiagonalMatrix) {
    auto a = square<TypeParam>({2, 0, 0, 1}, 2);
    PCA<TypeParam> v(2, 2);
    std::vector<TypeParam> lambda{0, 0};
    a.powerIteration(v, lambda, 2, 0, true);
    EXPECT_EQ(lambda[0], TypeParam(2));
    EXPECT_EQ(v(0, 0), TypeParam(1));
    EXPECT_EQ(v(0, 1), TypeParam(std::ldexp(1.0L, -50)));
    // Row 1: the suppression at step 0 gives (0, -1), the one at step 10 turns it into (0, 1).
    lambda = {2, 1};
    auto early = square<TypeParam>({2, 0, 0, 1}, 2, 10);
    early.powerIteration(v, lambda, 2, 1, false);
    EXPECT_EQ(v(1, 1), TypeParam(-1));
    a.powerIteration(v, lambda, 2, 1, false);
    EXPECT_EQ(v(1, 0), TypeParam(0));
    EXPECT_EQ(v(1, 1), TypeParam(1));
}

TYPED_TEST(PcaTyped, StoredEigenvalueIsNeverNegativeForACovariance) {
    // The dominant eigenvector (1, -0.9, -0.9) meets the all-ones start with a negative product, so the
    // iteration settles on a vector whose largest element is -1.
    const long double v[] = {1, -0.9L, -0.9L};
    std::vector<long double> a(9);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[std::size_t(i * 3 + j)] = v[i] * v[j] + (i == j ? 0.1L : 0);
    auto m = square<TypeParam>(a, 3);
    PCA<TypeParam> store(3, 3);
    std::vector<TypeParam> lambda{0, 0, 0};
    m.powerIteration(store, lambda, 3, 0, true);
    EXPECT_EQ(store(0, 0), TypeParam(-1));
    EXPECT_NEAR(double(lambda[0]), 2.72, 1e-5);
}

TYPED_TEST(PcaTyped, SecondEigenvectorIsFoundWhenTheStartLiesOnTheFirst) {
    // Covariance [[2, 1], [1, 2]]: eigenvectors (1, 1) for 3 and (1, -1) for 1.
    auto data = matrix<TypeParam>({{12, 11, 1}, {8, 9, 1}, {10, 11, 2}, {10, 11, 2}, {10, 8, 2}});
    const auto analysis = data.run(2, true, false);
    EXPECT_EQ(analysis.qr, QrResult::Converged);
    const auto& out = analysis.projection;
    EXPECT_EQ(data(0, 0), TypeParam(1));
    EXPECT_EQ(data(0, 1), TypeParam(1));
    EXPECT_EQ(std::fabs(data(1, 0)), TypeParam(1));
    EXPECT_EQ(data(1, 1), -data(1, 0));
    EXPECT_NE(out[1], TypeParam(0));  // second component of the first row: 12 - 11 in magnitude
}

TYPED_TEST(PcaTyped, WielandtFindsEveryEigenvalueOfADiagonalMatrix) {
    auto a = square<TypeParam>({2, 0, 0, 1}, 2, 50);
    PCA<TypeParam> v(2, 2);
    std::vector<TypeParam> lambda{0, 0};
    // The driver's Wielandt branch with c = p: one power iteration, one deflation, the 1 x 1 rest.
    a.powerIteration(v, lambda, 2, 0, true);
    a.RedukcjaWielandta(v, 0, 2);
    EXPECT_EQ(lambda[0], TypeParam(2));
    EXPECT_EQ(a(0, 0), TypeParam(1));
}

TYPED_TEST(PcaTyped, WielandtReducesByThePivotRowAsItStoodBefore) {
    // Eigenvector (0.5, 1) of [[2, 4], [4, 8]]: pivot row 1; row 0 loses 0.5 x the old row 1.
    auto a = square<TypeParam>({2, 4, 4, 8}, 2);
    auto v = square<TypeParam>({0.5L, 1, 0, 0}, 2);
    a.RedukcjaWielandta(v, 0, 2);
    EXPECT_EQ(a(0, 0), TypeParam(0));  // 2 - 0.5 x 4
    EXPECT_EQ(a(1, 0), TypeParam(0));  // the pivot row itself is cleared
    EXPECT_EQ(a(1, 1), TypeParam(0));
    // With pivot 0 the row and column leave the block: the rest moves up and left.
    auto b = square<TypeParam>({4, 2, 1, 2, 3, 1, 1, 1, 2}, 3);
    auto w = square<TypeParam>({1, 0.5L, 0.25L, 0, 0, 0, 0, 0, 0}, 3);
    b.RedukcjaWielandta(w, 0, 3);
    EXPECT_EQ(b(0, 0), TypeParam(3 - 0.5L * 2));
    EXPECT_EQ(b(0, 1), TypeParam(1 - 0.5L * 1));
    EXPECT_EQ(b(1, 0), TypeParam(1 - 0.25L * 2));
    EXPECT_EQ(b(1, 1), TypeParam(2 - 0.25L * 1));
}

TYPED_TEST(PcaTyped, WielandtRunGivesTheEigenvaluesInTheOrderFound) {
    // Covariance diag(8, 2) from four rows.
    auto data = matrix<TypeParam>({{2, 0, 0}, {-2, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 0}});
    const auto analysis = data.run(2, false, false);
    EXPECT_EQ(analysis.qr, std::nullopt);  // the Wielandt method has no QR result
    const auto& out = analysis.projection;
    EXPECT_EQ(data(0, 0), TypeParam(1));
    EXPECT_EQ(data(1, 0), TypeParam(0));
    EXPECT_EQ(data(1, 1), TypeParam(1));
    EXPECT_NEAR(double(out[0]), 2.0, 1e-6);
    EXPECT_NEAR(double(out[3 * 3 + 1]), -1.0, 1e-6);  // row 3: (0, -1)
}

TYPED_TEST(PcaTyped, CovarianceSumsRunInRowOrderInExtendedPrecision) {
    // 1000 rows cross several row blocks; every element must equal the plain column-by-column sums.
    const int n = 1000, cols = 8, p = cols - 1;
    std::vector<float> values;
    unsigned seed = 12345;
    for (int i = 0; i < n * cols; ++i) {
        seed = seed * 1103515245u + 12345u;
        values.push_back(float(int(seed >> 8) % 100000) / 977.0f - 40.0f);
    }
    PCA<TypeParam> data(n, cols, values.data(), 50, 1e-6L, false);
    const auto cov = data.Cov();
    using Ext = long double;
    for (int k = 0; k < p; ++k)
        for (int j = 0; j < p; ++j) {
            Ext mj = 0, mk = 0, s = 0;
            for (int i = 0; i < n; ++i) mj += Ext(data(i, j)), mk += Ext(data(i, k));
            mj /= n, mk /= n;
            for (int i = 0; i < n; ++i) s += (Ext(data(i, j)) - mj) * (Ext(data(i, k)) - mk);
            EXPECT_EQ(cov(j, k), TypeParam(s / (n - 1))) << j << "," << k;
        }
}

TYPED_TEST(PcaTyped, RestartWhenTheStartLiesInTheSpanOfSeveralFoundEigenvectors) {
    // Eigenvectors (1, 1, 0) for 4, (0, 0, 1) for 2 and (1, -1, 0) for 1: the all-ones start is the sum of
    // the first two, so their suppression leaves nothing; the first unit vector gives the third.
    auto a = square<TypeParam>({2.5L, 1.5L, 0, 1.5L, 2.5L, 0, 0, 0, 2}, 3);
    PCA<TypeParam> v(3, 3);
    std::vector<TypeParam> lambda{4, 2, 1};
    a.powerIteration(v, lambda, 3, 2, false);
    EXPECT_EQ(std::fabs(v(2, 0)), TypeParam(1));
    EXPECT_EQ(v(2, 1), -v(2, 0));
    EXPECT_EQ(v(2, 2), TypeParam(0));
}
