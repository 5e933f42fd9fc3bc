#pragma once
// statystyka: per-class figures of a dataset, from its occurrence matrix: cases, missing values, distinct
// values per column, and the mean, variance and value distribution of one feature. It keeps the matrix
// (which holds its own copies of the texts), so the document may change afterwards.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dataset/mApp.h"
#include "engine/WorkTables.h"

class statystyka {
  public:
    static constexpr float kNotNumeric = -100.0f;

    // Builds the occurrence matrix of the document's table and summarises it (appending the matrix dump
    // when the document logs).
    explicit statystyka(const mApp& doc);

    // Indexes 0 (cases), 1 (missing values) and 4 + c (distinct values of column c) of every class.
    void classSummary();
    // Indexes 2 (mean) and 3 (sample variance) of column a for every class; kNotNumeric when a value of
    // the class holds no number, or when the class has a single case (no variance).
    void meanAndVariance(int a);
    // Per class: the number n of distinct values of column a met in it, then their counts in order of
    // first meeting. Computes the means and variances of column a first.
    std::vector<std::vector<int>> distribution(int a);
    // Per class: the distinct values of column a met in it with their counts, in order of first meeting.
    std::vector<std::vector<std::pair<std::string, int>>> valueDistribution(int a) const;
    // The label of class k (the order of the matrix rows) as the class column holds it.
    std::string classLabel(int k) const;

    int summaryLength = -1;  // cols + 4; -1 when no occurrence matrix results
    int classCount = 0;
    std::vector<std::vector<float>> classStats;

  private:
    std::optional<OccurrenceMatrix> matrix_;
    std::string missingMark_;
};
