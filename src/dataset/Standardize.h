#pragma once
// Standardization of a dataset's columns, as the standardization dialog applies it.
#include <vector>

#include "dataset/mApp.h"

enum class StandardizeMethod {
    DivideByMax,  // each column divided by its largest value
    MeanRadius,   // each column divided by mean + k standard deviations, clipped to 0 and 1
};

enum class StandardizeScope {
    All,         // every column except the class column
    Column,      // the one column numbered columnNumber
    Continuous,  // every column except the class column marked continuous
};

// k: the multiple of the standard deviation, truncated toward zero. columnNumber: the 1-based number typed
// for the one-column scope; 0 or less means the first column, beyond the last column the last (even the
// class column).
void standardize(mApp& data, StandardizeMethod method, float k, StandardizeScope scope, int columnNumber);
// k truncated toward zero (and kept within the range of an int): the multiple the radius method takes.
int standardizeMultiple(float k);
// The columns that standardize rescales (0-based, in increasing order).
std::vector<int> standardizeColumns(const mApp& data, StandardizeScope scope, int columnNumber);
