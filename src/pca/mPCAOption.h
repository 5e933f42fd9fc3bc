#pragma once
// The options of one PCA or linear-combination run, as the PCA dialog hands them to its tasks.
#include <string>

#include "pca/PcaLog.h"

// The element type of the PCA's matrices.
enum class PcaPrecision {
    Float = 1,       // 32 bits
    Double = 2,      // 64 bits
    LongDouble = 3,  // 80 bits
};
// The precision a stored or typed number stands for: 3 long double, 2 double, any other number float.
inline PcaPrecision pcaPrecision(int number) {
    return number == 3 ? PcaPrecision::LongDouble : number == 2 ? PcaPrecision::Double : PcaPrecision::Float;
}

struct mPCAOption {
    // The most iterations a run is given: beyond it a slow matrix would hold the run for hours.
    static constexpr int kMostIterations = 1000000;

    bool logToFile = true;                    // write the stages to the log file
    std::string logFile = pcalog::kFileName;  // relative: in the working directory
    bool zeroSmall = false;  // zero the elements below eps after the QR iteration (80-bit only)
    bool qrMethod = true;    // true: Hessenberg + QR; false: power iteration with Wielandt deflation
    PcaPrecision precision = PcaPrecision::LongDouble;
    int iterations = 50;       // iteration limit
    int components = 3;        // principal components to compute
    long double eps = 1e-11L;  // accuracy threshold
};
