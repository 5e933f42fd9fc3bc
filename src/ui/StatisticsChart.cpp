/*
 * Turns a StatisticsSheet's per-class value counts into Qt Charts. showBars builds one bar set per
 * class across the feature's values, and showPie builds one slice per nonzero value of a single
 * class. Every show begins with clear, so the chart holds one series at a time; fitBarLabels and
 * rotate rely on this when they look only at the first series. Texts from the document are decoded
 * with encoding_, and the program's own texts as CP1250. fitBarLabels runs again on each plot-area
 * change to choose the orientation of the bar labels.
 */
#include "ui/StatisticsChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QFontMetrics>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/Messages.h"
#include "dataset/StatisticsSheet.h"
#include "tasks/TextCodec.h"

namespace {

constexpr double kExplodedBy = 0.15;  // of the pie's radius
constexpr int kLevelLabelsUpTo = 8;   // more points' labels are written upwards

// Class k's label as the class column holds it, with what a numbered label stood for ("1 = Iris-setosa").
QString classLabelText(const StatisticsSheet& sheet, int k, TextEncoding encoding) {
    QString text = fromDocument(sheet.classLabel(k), encoding);
    // An empty numberedLabel means the label was not numbered, so nothing is appended.
    if (const std::string was = sheet.numberedLabel(k); !was.empty())
        text += QStringLiteral(" = ") + fromDocument(was, encoding);
    return text;
}

}  // namespace

QString classCaption(const StatisticsSheet& sheet, int k, TextEncoding encoding) {
    const QString caption = fromCp1250(StatisticsSheet::seriesTitle(k));
    const QString label = classLabelText(sheet, k, encoding);
    // Without a label the caption is the bare series title, with no trailing colon.
    return label.isEmpty() ? caption : caption + QStringLiteral(": ") + label;
}

QString featureCaption(const StatisticsSheet& sheet, int c, TextEncoding encoding) {
    // The row-0 grid header is the program's own text, so it is decoded as CP1250; the column's
    // name comes from the document and uses its encoding.
    QString caption = fromCp1250(sheet.text(0, sheet.gridColumn(c)));
    if (const std::string name = sheet.featureName(c); !name.empty())
        caption += QLatin1Char('\n') + fromDocument(name, encoding);
    return caption;
}

QString StatisticsChart::seriesTitle(const StatisticsSheet& sheet, int k) const {
    return classCaption(sheet, k, encoding_);
}

// A value of the feature, or the program's own word for the values left out.
QString StatisticsChart::groupLabel(const StatisticsSheet& sheet, int i) const {
    const std::string label = sheet.chartLabel(i);
    // Indexes from kChartPoints on hold the program's text rather than the document's, so they are
    // decoded as CP1250.
    return i < StatisticsSheet::kChartPoints ? fromDocument(label, encoding_) : fromCp1250(label);
}

QString StatisticsChart::distributionTitle(const StatisticsSheet& sheet, const std::string& title) const {
    QString text = fromCp1250(title);
    const std::string name = sheet.featureName(sheet.feature());
    // With no feature name, the sheet's title is used as it is.
    if (name.empty()) return text;
    // After "Rozkład cechy N".
    const QString head = fromCp1250(txt::kDistributionTitle) + QString::number(sheet.feature() + 1);
    // A title that does not begin with the expected head is left untouched, so the name is never
    // inserted in the wrong place; for feature 2 (0-based) the name follows the "3".
    if (!text.startsWith(head)) return text;
    return text.insert(head.size(), QStringLiteral(" (%1)").arg(fromDocument(name, encoding_)));
}

// Twelve hues, then the same hues darker.
QColor StatisticsChart::colour(int i) {
    static const QRgb hues[] = {0x4e79a7, 0xf28e2b, 0xe15759, 0x76b7b2, 0x59a14f, 0xedc948,
                                0xb07aa1, 0xff9da7, 0x9c755f, 0xbab0ac, 0x86bcb6, 0xd4a6c8};
    constexpr int n = int(std::size(hues));
    // darker(100) leaves a hue unchanged, and each further round of twelve darkens by 25 more, up
    // to 175, before the cycle repeats. For example, i = 13 gives hue 1 at darker(125), and i = 48
    // gives hue 0 at darker(100) again.
    return QColor(hues[i % n]).darker(100 + 25 * (i / n % 4));
}

StatisticsChart::StatisticsChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    QFont font = chart()->titleFont();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    chart()->setTitleFont(font);
    chart()->setBackgroundRoundness(0);
    // The plot area changes on resizes and axis relayouts; refitting each time keeps the labels
    // matched to the current bar width.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { fitBarLabels(); });
}

void StatisticsChart::setTitle(const QString& title) {
    chart()->setTitle(title);
    setAccessibleName(title);
}

QString StatisticsChart::title() const {
    return chart()->title();
}

void StatisticsChart::clear() {
    // removeAllSeries deletes the series, but removeAxis only detaches an axis and hands it back,
    // so the axes are deleted here.
    chart()->removeAllSeries();
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    // Only showBars turns the plot background back on, so a pie has no back wall.
    chart()->setPlotAreaBackgroundVisible(false);
    setTitle({});
}

void StatisticsChart::showBars(const StatisticsSheet& sheet) {
    clear();
    setTitle(distributionTitle(sheet, sheet.barTitle()));
    auto* series = new QBarSeries;
    int highest = 0;
    for (int k = 0; k < sheet.classCount(); ++k) {
        auto* set = new QBarSet(seriesTitle(sheet, k));
        set->setLabelColor(palette().color(QPalette::WindowText));
        // Each class gives one count per value group, and the bar sets line up by index with the
        // category labels.
        for (int count : sheet.chartPoints(k)) {
            set->append(count);
            highest = std::max(highest, count);
        }
        series->append(set);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart()->addSeries(series);
    // The legend goes back to the bottom after a pie has moved it to the right.
    chart()->legend()->setAlignment(Qt::AlignBottom);

    QStringList labels;
    for (int i = 0; i < sheet.chartLength(); ++i) labels << groupLabel(sheet, i);
    // Each bar tells its class, value and count, also when the labels have no room.
    connect(series, &QBarSeries::hovered, this, [this, labels](bool on, int i, QBarSet* set) {
        // labels.value(i) gives an empty string for an index out of range instead of failing.
        setToolTip(on ? QStringLiteral("%1, %2: %3").arg(set->label(), labels.value(i)).arg(set->at(i))
                      : QString());
    });
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    if (sheet.chartLength() > kLevelLabelsUpTo) x->setLabelsAngle(-90);
    auto* y = new QValueAxis;
    // With highest 40 the range starts as 0 to 44 before applyNiceNumbers rounds it; an all-zero
    // chart still gets 0 to 1.
    y->setRange(0, std::max(highest * 1.1, 1.0));  // room for the highest label
    y->setLabelFormat(QStringLiteral("%d"));
    y->applyNiceNumbers();
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // The back wall.
    chart()->setPlotAreaBackgroundBrush(palette().brush(QPalette::Window));
    chart()->setPlotAreaBackgroundPen(QPen(palette().color(QPalette::Mid)));
    chart()->setPlotAreaBackgroundVisible(true);
    // The labels are also fitted now, because plotAreaChanged does not fire when the area keeps
    // its size.
    fitBarLabels();
}

void StatisticsChart::fitBarLabels() {
    const QList<QAbstractSeries*> all = chart()->series();
    // Only the first series is checked; after showPie it is a pie, so the cast fails and the
    // labels are left alone.
    auto* bars = all.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(all.first());
    if (!bars || bars->count() == 0) return;
    const auto axes = chart()->axes(Qt::Horizontal);
    auto* x = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
    const int groups = x ? int(x->count()) : 0;
    if (groups == 0) return;
    // The width of one bar is the plot width split into groups, scaled by barWidth and split among
    // the sets. For example, 600 px, 5 groups, barWidth 0.5 and 3 sets give 20 px.
    const qreal bar = chart()->plotArea().width() / groups * bars->barWidth() / bars->count();
    // Every set's values are measured with the first set's label font.
    const QFontMetrics metrics(bars->barSets().first()->labelFont());
    int widest = 0;
    for (const QBarSet* set : bars->barSets())
        for (int i = 0; i < set->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(QString::number(set->at(i))));
    // Labels lie level when the widest one plus 2 px fits across a bar; otherwise they stand
    // upright when the line height fits; otherwise they are hidden, and the hover tool tip still
    // gives each count. For example, 20 px bars with a 24 px widest label and a 16 px line make
    // the labels upright.
    const bool level = bar >= widest + 2, upright = !level && bar >= metrics.height();
    bars->setLabelsAngle(upright ? -90 : 0);
    bars->setLabelsVisible(level || upright);
}

void StatisticsChart::showPie(const StatisticsSheet& sheet, int k) {
    clear();
    // A class out of range leaves an empty chart that carries only the sheet's pie title.
    if (k < 0 || k >= sheet.classCount()) return setTitle(distributionTitle(sheet, sheet.pieTitle(k)));
    const QString label = classLabelText(sheet, k, encoding_);
    setTitle(distributionTitle(sheet, sheet.pieTitle(k)) + (label.isEmpty() ? QString() : ": " + label));
    // The values the class holds; a value keeps its colour from class to class.
    const std::vector<int> points = sheet.chartPoints(k);
    std::vector<int> counts;
    auto* series = new QPieSeries;
    series->setName(seriesTitle(sheet, k));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A zero count gets no slice, so counts follows the slices rather than points, while
        // colour(i) keeps the value's index so that its colour matches across classes.
        if (points[i] == 0) continue;
        QPieSlice* slice = series->append(groupLabel(sheet, int(i)), points[i]);
        slice->setColor(colour(int(i)));
        slice->setLabelColor(palette().color(QPalette::WindowText));
        counts.push_back(points[i]);
    }
    series->setLabelsVisible(true);
    // biggest indexes counts, whose order matches the slices; on a tie max_element takes the
    // first, and with no slices nothing is exploded.
    const auto biggest = std::max_element(counts.begin(), counts.end());
    if (biggest != counts.end()) {
        QPieSlice* slice = series->slices().at(int(biggest - counts.begin()));
        slice->setExploded(true);
        slice->setExplodeDistanceFactor(kExplodedBy);
    }
    chart()->addSeries(series);
    chart()->legend()->setAlignment(Qt::AlignRight);
    // The slices show their counts; the legend names them.
    const QList<QLegendMarker*> markers = chart()->legend()->markers(series);
    for (int i = 0; i < markers.size(); ++i) {
        QPieSlice* slice = series->slices().at(i);
        markers[i]->setLabel(slice->label());
        slice->setLabel(QString::number(counts[std::size_t(i)]));
    }
}

void StatisticsChart::rotate() {
    const QList<QAbstractSeries*> all = chart()->series();
    auto* pie = all.isEmpty() ? nullptr : qobject_cast<QPieSeries*>(all.first());
    if (!pie) return;
    // Adds one degree and wraps at 360, so 359.5 becomes 0.5; the end angle stays one full turn
    // after the start.
    const qreal start = std::fmod(pie->pieStartAngle() + 1, 360.0);
    pie->setPieStartAngle(start);
    pie->setPieEndAngle(start + 360);
}
