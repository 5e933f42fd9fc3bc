/*
 * Draws one attribute's distribution with Qt Charts. showDistribution clears the chart and draws
 * either a histogram of stacked areas or a stacked bar series, with one area or bar set per class,
 * coloured by the class's index. Both paths end in addCountAxis, which attaches one count axis to
 * every series. The hover handlers capture copies of the summary and classes, and build each
 * tooltip through barTip. barLabels, classLabels and histogramRange read back the axes and series
 * now on the chart, so they reflect the last distribution shown.
 */
#include "ui/AttributeChart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "tasks/TextCodec.h"
#include "view/AttributeSummary.h"

namespace {

constexpr int kLevelLabelsUpTo = 6;  // more bars' labels, or longer ones, are written upwards
// A bar label longer than this many characters turns all the labels upwards too.
constexpr int kLevelLabelLength = 8;

QString attributeTitle(const AttributeSummary& s, TextEncoding encoding) {
    // Columns are numbered from 1 in the title: column 0 shows as "Atrybut 1".
    QString title = QStringLiteral("Atrybut %1").arg(s.column + 1);
    if (!s.name.empty()) title += QStringLiteral(" (%1)").arg(fromDocument(s.name, encoding));
    return title + (s.distribution.histogram ? QStringLiteral(": histogram") : QStringLiteral(": wartości"));
}

}  // namespace

AttributeChart::AttributeChart(QWidget* parent) : StatisticsChart(parent) {
    QFont font = chart()->titleFont();
    font.setPointSizeF(QWidget::font().pointSizeF());
    chart()->setTitleFont(font);
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->legend()->setFont(smallFont());
    chart()->legend()->setAlignment(Qt::AlignBottom);
}

QFont AttributeChart::smallFont() const {
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    return small;
}

void AttributeChart::showDistribution(const AttributeSummary& summary, const RowClasses& classes) {
    clear();
    // The tooltip is cleared so that a tip from the previous attribute does not linger.
    setToolTip({});
    setTitle(attributeTitle(summary, classes.encoding));
    // With no bars, only the title is set and nothing is drawn.
    if (summary.distribution.bars.empty()) return;
    if (summary.distribution.histogram)
        showHistogram(summary, classes);
    else
        showBars(summary, classes);
    chart()->legend()->setVisible(true);
}

QString AttributeChart::barTip(const AttributeSummary& summary, const RowClasses& classes, int bar) const {
    const Distribution& d = summary.distribution;
    // Bars out of range, such as -1 from hovering left of the first edge, give an empty tip.
    if (bar < 0 || bar >= int(d.bars.size())) return {};
    QStringList lines{fromDocument(d.bars[std::size_t(bar)], classes.encoding)};
    // Classes with a zero count in this bar are left out of the tip.
    for (std::size_t k = 0; k < classes.labels.size(); ++k)
        if (const std::uint64_t n = d.counts[std::size_t(bar)][k])
            lines << QStringLiteral("%1: %2").arg(fromDocument(classes.labels[k], classes.encoding)).arg(n);
    return lines.join(QLatin1Char('\n'));
}

// Each class an area over the classes before it, a step a bin.
void AttributeChart::showHistogram(const AttributeSummary& summary, const RowClasses& classes) {
    const Distribution& d = summary.distribution;
    // A copy, since the edges may be widened below.
    std::vector<double> edges = d.edges;
    // When the first and last edges are equal, for example both 3, the range becomes 2.5 to 3.5 so
    // the axis has a width.
    if (edges.front() == edges.back()) edges = {edges.front() - 0.5, edges.front() + 0.5};
    // below holds each bin's height stacked by the classes drawn so far; after the loop it holds
    // each bin's total.
    std::vector<double> below(d.bars.size(), 0);
    for (std::size_t k = 0; k < classes.labels.size(); ++k) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        for (std::size_t b = 0; b < d.bars.size(); ++b) {
            // Each bin adds two points per line, one at each edge, so the area is flat across the
            // bin. A count of 4 over a below of 2 spans from 2 to 6.
            const double top = below[b] + double(d.counts[b][k]);
            upper->append(edges[b], top);
            upper->append(edges[b + 1], top);
            lower->append(edges[b], below[b]);
            lower->append(edges[b + 1], below[b]);
            below[b] = top;
        }
        // The area gets both lines; reparenting them to the area ties their lifetime to it.
        auto* area = new QAreaSeries(upper, lower);
        upper->setParent(area);
        lower->setParent(area);
        area->setName(fromDocument(classes.labels[k], classes.encoding));
        area->setColor(colour(int(k)));
        area->setBorderColor(colour(int(k)).darker(130));
        connect(area, &QAreaSeries::hovered, this,
                [this, summary, classes, edges](const QPointF& at, bool on) {
                    // upper_bound finds the first edge above x, and one less is the bin holding x.
                    // With edges 0, 10, 20 and x 15 the bin is 1. At x 20 the result is 2, which
                    // min pulls back to the last bin, 1.
                    const auto bin = std::upper_bound(edges.begin(), edges.end(), at.x()) - edges.begin() - 1;
                    setToolTip(on ? barTip(summary, classes,
                                           std::min(int(bin), int(summary.distribution.bars.size()) - 1))
                                  : QString());
                });
        chart()->addSeries(area);
    }
    auto* x = new QValueAxis;
    x->setRange(edges.front(), edges.back());
    // Ticks at round numbers, about five over the range.
    const double raw = (edges.back() - edges.front()) / 5,
                 magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw / magnitude < 1.5 ? 1 : raw / magnitude < 3 ? 2 : raw / magnitude < 7 ? 5 : 10;
    x->setTickType(QValueAxis::TicksDynamic);
    // Anchoring at 0 puts the ticks on multiples of the interval.
    x->setTickAnchor(0);
    x->setTickInterval(step * magnitude);
    x->setLabelFormat(QStringLiteral("%.6g"));
    x->setLabelsFont(smallFont());
    chart()->addAxis(x, Qt::AlignBottom);
    for (QAbstractSeries* series : chart()->series()) series->attachAxis(x);
    // The tallest stack sets the top of the count axis.
    addCountAxis(*std::max_element(below.begin(), below.end()));
}

void AttributeChart::showBars(const AttributeSummary& summary, const RowClasses& classes) {
    const Distribution& d = summary.distribution;
    auto* series = new QStackedBarSeries;
    std::vector<double> heights(d.bars.size(), 0);
    for (std::size_t k = 0; k < classes.labels.size(); ++k) {
        auto* set = new QBarSet(fromDocument(classes.labels[k], classes.encoding));
        set->setColor(colour(int(k)));
        set->setBorderColor(colour(int(k)).darker(130));
        for (std::size_t b = 0; b < d.bars.size(); ++b) {
            set->append(qreal(d.counts[b][k]));
            heights[b] += double(d.counts[b][k]);
        }
        series->append(set);
    }
    connect(series, &QAbstractBarSeries::hovered, this, [this, summary, classes](bool on, int bar, QBarSet*) {
        setToolTip(on ? barTip(summary, classes, bar) : QString());
    });
    chart()->addSeries(series);
    auto* x = new QBarCategoryAxis;
    // Labels are turned upwards when there are more than six bars or any label is longer than
    // eight characters; seven short labels are enough to turn them.
    bool upwards = d.bars.size() > std::size_t(kLevelLabelsUpTo);
    for (const std::string& bar : d.bars) {
        x->append(fromDocument(bar, classes.encoding));
        upwards = upwards || x->categories().back().size() > kLevelLabelLength;
    }
    if (upwards) x->setLabelsAngle(-90);
    x->setLabelsFont(smallFont());
    chart()->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    addCountAxis(*std::max_element(heights.begin(), heights.end()));
}

void AttributeChart::addCountAxis(double highest) {
    auto* y = new QValueAxis;
    // At least 1, so an all-zero distribution still has a non-empty range; applyNiceNumbers then
    // rounds the ends.
    y->setRange(0, std::max(highest, 1.0));
    y->setLabelFormat(QStringLiteral("%d"));
    y->setLabelsFont(smallFont());
    y->applyNiceNumbers();
    chart()->addAxis(y, Qt::AlignLeft);
    // Only the series already on the chart are attached, so this runs after all of them have been
    // added.
    for (QAbstractSeries* series : chart()->series()) series->attachAxis(y);
}

QStringList AttributeChart::barLabels() const {
    // Only a bar chart has a category axis, so a histogram gives an empty list.
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal))
        if (auto* x = qobject_cast<QBarCategoryAxis*>(axis)) return x->categories();
    return {};
}

QStringList AttributeChart::classLabels() const {
    QStringList out;
    for (QAbstractSeries* series : chart()->series()) {
        // A bar chart keeps the class labels in its bar sets, while the histogram areas carry them
        // as series names.
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series))
            for (const QBarSet* set : bars->barSets()) out << set->label();
        else
            out << series->name();
    }
    return out;
}

QPair<double, double> AttributeChart::histogramRange() const {
    // A bar chart has no value axis on the horizontal side, so it gives 0, 0.
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal))
        if (auto* x = qobject_cast<QValueAxis*>(axis)) return {x->min(), x->max()};
    return {0, 0};
}
