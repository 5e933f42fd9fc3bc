/*
 * Builds the statistics grid and the chosen feature's chart from a statystyka made from the
 * document at construction. The constructor fixes the shown feature columns, the names and the
 * class numbering, and text reads each cell from stats_->classStats when asked. chooseFeature
 * fills distribution_, chartValues_ and chartCounts_, which chartPoints, chartLength, chartLabel
 * and mostValues read. Until it is called they are empty and feature_ is -1, so the mean and
 * variance cells stay blank.
 */
#include "dataset/StatisticsSheet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_map>

#include "core/ClassLabels.h"
#include "core/Messages.h"
#include "dataset/statystyka.h"

namespace {

// Whole numbers without decimals, as counts are shown.
std::string general(float value) {
    char buf[40];
    // %.15g writes no trailing zeros: 12 shows as "12" and 0.5 as "0.5".
    std::snprintf(buf, sizeof buf, "%.15g", double(value));
    return buf;
}

std::string fourDecimals(float value, char point) {
    // The non-numeric marker is checked before formatting, so it shows as "?" and not as a number.
    if (value == statystyka::kNotNumeric) return "?";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", double(value));
    std::string out = buf;
    // The point that snprintf wrote is swapped for the caller's: with ',' the value 1.25 shows as
    // "1,2500".
    std::replace(out.begin(), out.end(), '.', point);
    return out;
}

// Values that are all numbers go in increasing order (equal numbers written differently as they came).
void sortIfNumbers(std::vector<std::string>& values) {
    std::vector<std::pair<double, std::string>> numbers;
    for (const std::string& v : values) {
        double x = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), x);
        // A single empty text or non-number returns before any change, so "10", "2", "a" stay in
        // the order they were met.
        if (error != std::errc() || end != v.data() + v.size() || v.empty()) return;  // not wholly a number
        numbers.emplace_back(x, v);
    }
    // The stable sort keeps equal numbers in their met order, so "1.0" and "1" keep their relative
    // places.
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::move(numbers[i].second);
}

}  // namespace

StatisticsSheet::StatisticsSheet(const mApp& doc) : stats_(std::make_unique<statystyka>(doc)) {
    if (empty()) return;
    const mDane& table = *doc.getTable();
    const int classCol = table.option.classCol;
    // Each class's figures hold four leading values and then one per data column, so summaryLength
    // - 4 columns are walked and the class column is skipped.
    for (int c = 0; c < stats_->summaryLength - 4; ++c)
        if (c != classCol) features_.push_back(c);
    if (table.named()) names_ = table.names();
    classNumbers_ = table.column(classCol).classLabels();
}

StatisticsSheet::~StatisticsSheet() = default;

bool StatisticsSheet::empty() const {
    return stats_->summaryLength <= 0;
}

int StatisticsSheet::classCount() const {
    return empty() ? 0 : stats_->classCount;
}

int StatisticsSheet::dataColumn(int col) const {
    // Grid column 5 shows features_[0]: with class column 1 in a 4-column table, grid columns 5, 6
    // and 7 show data columns 0, 2 and 3.
    const int i = col - kFirstFeature;
    return i >= 0 && i < int(features_.size()) ? features_[std::size_t(i)] : -1;
}

int StatisticsSheet::gridColumn(int c) const {
    const auto at = std::find(features_.begin(), features_.end(), c);
    return at == features_.end() ? -1 : kFirstFeature + int(at - features_.begin());
}

std::string StatisticsSheet::text(int row, int col, char point) const {
    if (row < 0 || row >= rows() || col < 0 || col >= columns()) return {};
    if (row == 0) {
        static const std::string* const headers[] = {nullptr, &txt::kCases, &txt::kMissingFeatures,
                                                     &txt::kMean, &txt::kVariance};
        // A feature header is "C" and the 1-based data column, so data column 2 is headed "C3".
        if (col >= kFirstFeature) return std::string("C").append(std::to_string(dataColumn(col) + 1));
        return headers[col] ? *headers[col] : std::string();
    }
    // Row r shows class r - 1, whose figures are: 0 cases, 1 missing values, 2 and 3 the chosen
    // feature's mean and variance, then one per data column from index 4.
    const std::vector<float>& s = stats_->classStats[std::size_t(row - 1)];
    switch (col) {
        case 0:
            return seriesTitle(row - 1);
        case 1:
            return general(s[0]);
        case 2:
            // Zero missing values shows the "none" text instead of 0.
            return s[1] == 0 ? txt::kNone : general(s[1]);
        case 3:
        case 4:
            return feature_ < 0 ? std::string() : fourDecimals(s[std::size_t(col - 1)], point);
        default:
            return general(s[std::size_t(4 + dataColumn(col))]);
    }
}

std::string StatisticsSheet::classLabel(int k) const {
    return k >= 0 && k < classCount() ? stats_->classLabel(k) : std::string();
}

std::string StatisticsSheet::numberedLabel(int k) const {
    return std::string(::numberedLabel(classNumbers_, classLabel(k)));
}

std::string StatisticsSheet::featureName(int c) const {
    return c >= 0 && std::size_t(c) < names_.size() ? names_[std::size_t(c)] : std::string();
}

bool StatisticsSheet::chooseFeature(int c) {
    if (gridColumn(c) < 0) return false;
    if (c == feature_) return true;  // the copy does not change: the figures stand
    distribution_ = stats_->distribution(c);
    for (std::vector<int>& counts : distribution_) counts.erase(counts.begin());  // the leading count
    feature_ = c;
    // One place per value for every class: numbers in increasing order, texts as they are first met.
    chartValues_.clear();
    chartCounts_.clear();
    // place first records each value at its first meeting across the classes; after sorting it is
    // rebuilt so that each value maps to its sorted position.
    std::unordered_map<std::string, std::size_t> place;
    const auto values = stats_->valueDistribution(c);
    for (const auto& classValues : values)
        for (const auto& [value, count] : classValues)
            if (place.try_emplace(value, chartValues_.size()).second) chartValues_.push_back(value);
    sortIfNumbers(chartValues_);
    for (std::size_t i = 0; i < chartValues_.size(); ++i) place[chartValues_[i]] = i;
    for (const auto& classValues : values) {
        std::vector<int>& counts = chartCounts_.emplace_back(chartValues_.size(), 0);
        // Counts are added, so a value listed more than once for a class sums into one group.
        for (const auto& [value, count] : classValues) counts[place[value]] += count;
    }
    return true;
}

int StatisticsSheet::mostValues() const {
    std::size_t most = 0;
    for (const std::vector<int>& counts : distribution_) most = std::max(most, counts.size());
    return int(most);
}

std::vector<int> StatisticsSheet::chartPoints(int k) const {
    if (k < 0 || k >= int(chartCounts_.size())) return {};
    const std::vector<int>& counts = chartCounts_[std::size_t(k)];
    // With 25 values, points keep the first 20 counts and a 21st that sums the last five; the sum
    // is kept in a long long and narrowed to int at the end.
    if (counts.size() <= std::size_t(kChartPoints)) return counts;
    std::vector<int> points(counts.begin(), counts.begin() + kChartPoints);
    long long rest = 0;
    for (std::size_t i = kChartPoints; i < counts.size(); ++i) rest += counts[i];
    points.push_back(int(rest));
    return points;
}

int StatisticsSheet::chartLength() const {
    // There are at most 21 groups: 20 values and the folded rest.
    return std::min(int(chartValues_.size()), kChartPoints + 1);
}

std::string StatisticsSheet::chartLabel(int i) const {
    if (i < 0 || i >= chartLength()) return {};
    return i < kChartPoints ? chartValues_[std::size_t(i)] : txt::kRestOfValues;
}

std::string StatisticsSheet::barTitle() const {
    return txt::kDistributionTitle + std::to_string(feature_ + 1) + txt::kInClasses;
}

std::string StatisticsSheet::pieTitle(int k) const {
    return txt::kDistributionTitle + std::to_string(feature_ + 1) + txt::kInClass + std::to_string(k + 1);
}

std::string StatisticsSheet::seriesTitle(int k) {
    return txt::kClass + std::to_string(k + 1);
}

std::string StatisticsSheet::pointLabel(int i) {
    return txt::kAttribute + std::to_string(i + 1);
}
