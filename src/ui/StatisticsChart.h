#pragma once
// StatisticsChart: the chart of the statistics window. The distribution of the chosen feature as bars of
// every class (a set per class, a bar per distinct value) or as the pie of one class, whose biggest slice
// stands out; a pie can be turned a degree at a time. Classes are named by their labels and the feature by
// its name, as the statistics window's grid names them.
#include <QChartView>

#include "core/TextEncoding.h"

class StatisticsSheet;

// How the statistics window names class k (0-based): "Klasa 1: Iris-setosa", and a class whose label a
// transformation numbered "Klasa 1: 1 = Iris-setosa".
QString classCaption(const StatisticsSheet& sheet, int k, TextEncoding encoding);
// The header of the grid column of data column c: "C3", and on a second line its name when it has one.
QString featureCaption(const StatisticsSheet& sheet, int c, TextEncoding encoding);

class StatisticsChart : public QChartView {
    Q_OBJECT
  public:
    explicit StatisticsChart(QWidget* parent = nullptr);

    // The encoding of the document's texts (the labels, values and names shown).
    void setEncoding(TextEncoding encoding) { encoding_ = encoding; }

    // Removes every series and axis and empties the title.
    void clear();
    void showBars(const StatisticsSheet& sheet);
    // The pie of class k (0-based).
    void showPie(const StatisticsSheet& sheet, int k);
    // Turns the first series by one degree when it is a pie.
    void rotate();

    QString title() const;

  protected:
    void setTitle(const QString& title);
    // Neighbouring series or slices in clearly different colours.
    static QColor colour(int i);

  private:
    QString seriesTitle(const StatisticsSheet& sheet, int k) const;
    QString groupLabel(const StatisticsSheet& sheet, int i) const;
    // The title of the chosen feature's distribution, its name after its number.
    QString distributionTitle(const StatisticsSheet& sheet, const std::string& title) const;
    // The bars' count labels as they fit without running into each other: level, upright, or left to the
    // tool tip of each bar.
    void fitBarLabels();

    TextEncoding encoding_ = TextEncoding::Cp1250;
};
