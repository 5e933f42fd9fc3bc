#pragma once
// StatisticsChart: the chart of the statistics window. The distribution of the chosen feature as bars of
// every class (a set per class, a bar per distinct value) or as the pie of one class, whose biggest slice
// stands out; a pie can be turned a degree at a time.
#include <QChartView>

class StatisticsSheet;

class StatisticsChart : public QChartView {
    Q_OBJECT
  public:
    explicit StatisticsChart(QWidget* parent = nullptr);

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
    // The bars' count labels as they fit without running into each other: level, upright, or left to the
    // tool tip of each bar.
    void fitBarLabels();
};
