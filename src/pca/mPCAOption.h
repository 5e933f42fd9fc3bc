#pragma once
// The options of one PCA or linear-combination run, as the PCA dialog hands them to its tasks.

struct mPCAOption {
    bool logToFile = true;     // write the stages to "PcaLogData.txt"
    bool zeroSmall = false;    // zero the elements below eps after the QR iteration (80-bit only)
    bool qrMethod = true;      // true: Hessenberg + QR; false: power iteration with Wielandt deflation
    int precision = 3;         // 1 float, 2 double, 3 long double
    int iterations = 50;       // iteration limit
    int components = 3;        // principal components to compute
    int errorCode = 0;         // the QR result code of the last run (0, 2 or 3)
    long double eps = 1e-11L;  // accuracy threshold
};
