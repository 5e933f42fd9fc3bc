#pragma once
// The analysis driver of PCA<T>. Included by PCA.cpp, which instantiates the template.
#include <algorithm>

#include "core/Messages.h"
#include "pca/PCA.h"
#include "pca/PcaLog.h"

template <typename T>
typename PCA<T>::Analysis PCA<T>::run(int components, bool qrMethod, bool zeroSmall, const RowSink& sink) {
    const bool log = logToFile;
    const std::string file = logFile;  // the eigenvector store taking this object's place logs there too
    if (log) writeLog(txt::kLogOriginal);
    PCA d = Cov();  // this object keeps the data for the projection
    const int p = d.cols();
    const int c = std::min(components, p);
    const PCA s = d;  // the covariance, kept for the eigenvectors
    PCA v(p, p);
    std::vector<T> lambda(std::size_t(p), T(0));
    Analysis result;
    if (qrMethod)
        result.qr = d.solveByQR(lambda, zeroSmall);
    else
        d.solveByWielandt(v, lambda, c);
    if (c <= 0) {
        *this = std::move(d);
        return result;
    }
    for (int m = 0; m < c; ++m) s.powerIteration(v, lambda, p, m, false);
    if (sink)
        project(v, c, sink);
    else
        result.projection = project(v, c);
    result.projected = true;
    WorkerPool* const sharedBy = pool;
    *this = std::move(v);
    pool = sharedBy;
    logFile = file;
    if (log) {
        writeLog(txt::kLogEigenvectors);
        writeEigenvalueLine(lambda);
    }
    return result;
}

template <typename T>
QrResult PCA<T>::solveByQR(std::vector<T>& lambda, bool zeroSmall) {
    ToHessenberg();
    const QrResult result = HassenbergQR();
    if (zeroSmall) zeroBelowEps();
    for (int i = 0; i < cols_; ++i) lambda[std::size_t(i)] = (*this)(i, i);
    sortEigen(lambda);
    return result;
}

// The eigenvalues in the order found; with every component asked for, the last one is what remains of
// the matrix after the last deflation.
template <typename T>
void PCA<T>::solveByWielandt(PCA& v, std::vector<T>& lambda, int components) {
    if (iterations % 2 != 0) ++iterations;
    std::fill(lambda.begin(), lambda.end(), T(0));
    const int p = cols_;
    const int found = components < p ? components : p - 1;
    for (int k = 0; k < found; ++k) {
        if (k > 0) RedukcjaWielandta(v, k - 1, p - k + 1);
        powerIteration(v, lambda, p - k, k, true);
    }
    if (components == p) {
        RedukcjaWielandta(v, p - 2, 2);
        lambda[std::size_t(p - 1)] = (*this)(0, 0);
    }
}

template <typename T>
void PCA<T>::writeEigenvalueLine(const std::vector<T>& lambda) const {
    std::ostringstream out = pcalog::numberStream();
    out << '\n' << txt::kLogEigenvalues;
    for (const T& l : lambda) out << l << '\t';
    pcalog::append(logFile, out.str());
}
