#pragma once
// StatisticsSheet: what the statistics window and the batch tool's stats show of a dataset: the grid of
// per-class figures (a header row, then a row per class in order of first occurrence) and the distribution
// of one chosen feature, as texts and counts. Grid column 0 names the classes, columns 1 to 4 hold the
// cases, the missing values, the chosen feature's mean and variance; a column per feature follows, every
// data column but the class column, each headed "C" and its column number.
#include <memory>
#include <string>
#include <vector>

class mApp;
class statystyka;

class StatisticsSheet {
  public:
    static constexpr int kFirstFeature = 5;  // the grid column of the first feature

    // Counts a copy of the document; the document is only read.
    explicit StatisticsSheet(const mApp& doc);
    ~StatisticsSheet();
    StatisticsSheet(const StatisticsSheet&) = delete;
    StatisticsSheet& operator=(const StatisticsSheet&) = delete;

    // Nothing to show: no data, or no class column.
    bool empty() const;
    int rows() const { return classCount() + 1; }
    int columns() const { return kFirstFeature + int(features_.size()); }
    int classCount() const;
    // The data column (0-based) that grid column col shows; -1 for the first five columns and outside.
    int dataColumn(int col) const;
    // The grid column that shows data column c; -1 for the class column and outside the table.
    int gridColumn(int c) const;
    // The data column of the first feature; -1 when the table has no feature.
    int firstFeature() const { return features_.empty() ? -1 : features_.front(); }

    // The text of a grid cell (Windows-1250): the headers in row 0, "Klasa " and the class's number in
    // column 0; counts in whole numbers; no missing value "Nie ma"; the chosen feature's mean and variance
    // with four decimals and the given decimal point, "?" where a value is not numeric or a class has a
    // single case. Before a feature is chosen, its mean and variance cells are empty.
    std::string text(int row, int col, char point = '.') const;

    // The label of class k (0-based, the order of the grid's rows) as the class column holds it, and what it
    // stood for when a transformation numbered the classes (empty when it did not): the document's bytes.
    std::string classLabel(int k) const;
    std::string numberedLabel(int k) const;
    // The attribute name of data column c, empty when it has none (the document's bytes).
    std::string featureName(int c) const;

    // Chooses data column c: its means, variances and distribution. False, and nothing changes, when c is
    // not shown in the grid.
    bool chooseFeature(int c);
    int feature() const { return feature_; }
    // Per class, the counts of the chosen feature's distinct values in the order they are first met in the
    // class. Empty before a feature is chosen.
    const std::vector<std::vector<int>>& distribution() const { return distribution_; }
    // The largest number of distinct values of the chosen feature in one class.
    int mostValues() const;

    // The chart has a group per distinct value of the chosen feature, labelled by the value itself and at
    // the same place in every class's series: numbers in increasing order, other texts in order of first
    // meeting, class by class. It shows at most kChartPoints values; when there are more, one group
    // "Pozostałe" sums the rest.
    static constexpr int kChartPoints = 20;
    // The points of class k's series, one per group (0 for a value the class does not hold).
    std::vector<int> chartPoints(int k) const;
    // The number of groups.
    int chartLength() const;
    // The label of group i: the value's text (the document's bytes), "Pozostałe" for the folded rest.
    std::string chartLabel(int i) const;

    // "Rozkład cechy N w poszczególnych klasach"; for the pie of class k (0-based) "... w klasie k+1".
    std::string barTitle() const;
    std::string pieTitle(int k) const;
    // "Klasa " and k + 1; "Atrybut" and i + 1.
    static std::string seriesTitle(int k);
    static std::string pointLabel(int i);

  private:
    std::unique_ptr<statystyka> stats_;
    std::vector<int> features_;              // the data columns shown, in order
    std::vector<std::string> names_;         // the columns' names, or none
    std::vector<std::string> classNumbers_;  // what the class column's numbers stand for, or none
    int feature_ = -1;
    std::vector<std::vector<int>> distribution_;
    std::vector<std::string> chartValues_;       // every distinct value, in the chart's order
    std::vector<std::vector<int>> chartCounts_;  // per class, the count of each of chartValues_
};
