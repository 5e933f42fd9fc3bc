#pragma once
// AttributeChart: the distribution of one attribute in the "Atrybuty" panel, split by class, with a legend
// of the class labels: a histogram of a column of numbers (the classes' counts stacked in each bin, over the
// numbers' own axis), or a bar per value of any other column, stacked from the classes' counts.
#include <QPair>

#include "ui/StatisticsChart.h"

struct AttributeSummary;
struct RowClasses;

class AttributeChart : public StatisticsChart {
    Q_OBJECT
  public:
    explicit AttributeChart(QWidget* parent = nullptr);

    void showDistribution(const AttributeSummary& summary, const RowClasses& classes);

    // As shown: the bars' values (none for a histogram), the classes' labels, the histogram's range.
    QStringList barLabels() const;
    QStringList classLabels() const;
    QPair<double, double> histogramRange() const;

  private:
    void showHistogram(const AttributeSummary& summary, const RowClasses& classes);
    void showBars(const AttributeSummary& summary, const RowClasses& classes);
    void addCountAxis(double highest);
    QFont smallFont() const;
    // The text of the bar or bin under the mouse, with its count in each class.
    QString barTip(const AttributeSummary& summary, const RowClasses& classes, int bar) const;
};
