#pragma once
// statystyka: per-class figures of a copy of a dataset, from its occurrence matrix: cases, missing
// values, distinct values per column, and the mean, variance and value distribution of one feature.
#include <vector>

#include "dataset/mApp.h"

class statystyka : public mApp {
  public:
    static constexpr float kNotNumeric = -100.0f;

    // Copies the document (its table deeply), builds the occurrence matrix of the copy and summarises it.
    explicit statystyka(const mApp& doc);

    // Indexes 0 (cases), 1 (missing values) and 4 + c (distinct values of column c) of every class.
    void classSummary();
    // Indexes 2 (mean) and 3 (sample variance) of column a for every class; kNotNumeric when a value of
    // the class holds no number, or when the class has a single case (no variance).
    void meanAndVariance(int a);
    // Per class: the number n of distinct values of column a met in it, then their counts in order of
    // first meeting. Computes the means and variances of column a first.
    std::vector<std::vector<int>> distribution(int a);

    int summaryLength = -1;  // cols + 4; -1 when no occurrence matrix results
    int classCount = 0;
    std::vector<std::vector<float>> classStats;
};
