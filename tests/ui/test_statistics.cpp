// The statistics window: opened from the document's popup, the grid of per-class figures, the bar and pie
// charts, the chart kind menu, Enter, double click and Esc, and the document and main window meanwhile.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QFile>
#include <QLegendMarker>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QTableWidget>

#include "UiTestSupport.h"
#include "dataset/StatisticsSheet.h"
#include "ui/StatisticsChart.h"
#include "ui/mAnaliza.h"

class StatisticsTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    static TAnalizaForm* openForm() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TAnalizaForm*>(w); form && form->isVisible()) return form;
        return nullptr;
    }

    // Opens the statistics of the document with its shortcut and waits until they are counted.
    static TAnalizaForm* openStatistics(TDokument* d) {
        d->grid()->setFocus();
        QTest::keyClick(d->grid(), Qt::Key_I, Qt::ControlModifier);
        TAnalizaForm* form = openForm();
        QElapsedTimer clock;
        clock.start();
        while (form && form->counting() && clock.elapsed() < 20000) QTest::qWait(10);
        return form && !form->counting() ? form : nullptr;
    }

    static QStringList gridRow(const TAnalizaForm* form, int row) {
        QStringList out{form->grid()->verticalHeaderItem(row)->text()};
        for (int c = 0; c < form->grid()->columnCount(); ++c) out << form->grid()->item(row, c)->text();
        return out;
    }

    static QStringList headers(const TAnalizaForm* form) {
        QStringList out;
        for (int c = 0; c < form->grid()->columnCount(); ++c)
            out << form->grid()->horizontalHeaderItem(c)->text();
        return out;
    }

    static QStringList categories(const StatisticsChart* chart) {
        const auto axes = chart->chart()->axes(Qt::Horizontal);
        auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
        return axis ? axis->categories() : QStringList();
    }

    static void doubleClickCell(TAnalizaForm* form, int row, int col) {
        QTableWidget* grid = form->grid();
        const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    TDokument* openShown(TmMorvel& w, const QString& path) {
        TDokument* d = openThroughCommand(w, path);
        if (d && !waitShown(d)) return nullptr;
        return d;
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish)); }
    void init() { env_.clearSettings(); }

    void gridOfClassesInFirstOccurrenceOrder() {
        // Classes c, a, b; the missing mark in a numeric feature of class a; class b has a single case.
        QFile f(env_.work("three.data"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1.5,x,c\n2.5,y,c\n4,x,a\n?,x,a\n7,z,b\n");
        f.close();
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, env_.work("three.data"));
        QVERIFY(d);
        TAnalizaForm* form = openStatistics(d);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Prosta analiza danych"));
        QCOMPARE(headers(form),
                 (QStringList{"Przypadki", "Brakujące cechy", "Średnia", "Wariancja", "C1", "C2"}));
        QCOMPARE(gridRow(form, 0), (QStringList{"Klasa 1: c", "2", "Nie ma", "2,0000", "0,5000", "2", "2"}));
        QCOMPARE(gridRow(form, 1), (QStringList{"Klasa 2: a", "2", "1", "?", "?", "2", "1"}));
        QCOMPARE(gridRow(form, 2), (QStringList{"Klasa 3: b", "1", "Nie ma", "7,0000", "?", "1", "1"}));
        // The first feature is chosen and drawn: a bar set per class.
        QCOMPARE(form->grid()->currentColumn(), 4);
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 1 w poszczególnych klasach"));
        const auto series = form->chart()->chart()->series();
        QCOMPARE(series.size(), 1);
        auto* bars = qobject_cast<QBarSeries*>(series.first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        QCOMPARE(bars->barSets().at(0)->label(), QStringLiteral("Klasa 1: c"));
        // A group per value, labelled by the value and at the same place for every class.
        QCOMPARE(categories(form->chart()), (QStringList{"1.5", "2.5", "4", "?", "7"}));
        auto points = [&](int k) {
            QList<qreal> out;
            for (int i = 0; i < bars->barSets().at(k)->count(); ++i) out << bars->barSets().at(k)->at(i);
            return out;
        };
        QCOMPARE(points(0), (QList<qreal>{1, 1, 0, 0, 0}));
        QCOMPARE(points(1), (QList<qreal>{0, 0, 1, 1, 0}));
        QCOMPARE(points(2), (QList<qreal>{0, 0, 0, 0, 1}));
        // C2: x of class 1 and x of class 2 are one group.
        form->grid()->setCurrentCell(0, 5);
        QTest::keyClick(form->grid(), Qt::Key_Return);
        bars = qobject_cast<QBarSeries*>(form->chart()->chart()->series().value(0));
        QVERIFY(bars);
        QCOMPARE(categories(form->chart()), (QStringList{"x", "y", "z"}));
        QCOMPARE(points(0), (QList<qreal>{1, 1, 0}));
        QCOMPARE(points(1), (QList<qreal>{2, 0, 0}));
        QCOMPARE(points(2), (QList<qreal>{0, 0, 1}));
        QCOMPARE(accessibleRole(form), QAccessible::Window);
        form->close();
    }

    // The count labels of the bars stand level when they fit, upright when the bars are narrower, and
    // give way to each bar's tool tip when not even that fits: they never run into each other.
    void barLabelsDoNotRunIntoEachOther() {
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, sample("iris.d"));
        QVERIFY(d);
        TAnalizaForm* form = openStatistics(d);
        QVERIFY(form);
        form->grid()->setCurrentCell(0, 7);  // C4: 21 groups of three bars
        QTest::keyClick(form->grid(), Qt::Key_Return);
        auto* bars = qobject_cast<QBarSeries*>(form->chart()->chart()->series().value(0));
        QVERIFY(bars);
        const QFontMetrics metrics(bars->barSets().first()->labelFont());
        auto barWidth = [&] {
            return form->chart()->chart()->plotArea().width() / 21 * bars->barWidth() / bars->count();
        };
        for (const QSize size : {QSize(2400, 700), QSize(1100, 600), QSize(500, 500)}) {
            form->resize(size);
            QTRY_VERIFY(std::abs(form->chart()->width() - form->width()) < 40);
            QTest::qWait(50);
            const qreal bar = barWidth();
            const bool level = bars->isLabelsVisible() && bars->labelsAngle() == 0;
            const bool upright = bars->isLabelsVisible() && bars->labelsAngle() == -90;
            if (level) QVERIFY2(bar >= metrics.horizontalAdvance("00"), qPrintable(QString::number(bar)));
            if (upright) QVERIFY2(bar >= metrics.height(), qPrintable(QString::number(bar)));
            if (!bars->isLabelsVisible()) QVERIFY(bar < metrics.height());
        }
        QVERIFY(!bars->isLabelsVisible() || bars->labelsAngle() == -90);  // the narrowest window
        form->close();
        QTRY_VERIFY(!d->isBusy());
    }

    void documentBusyAndMainWindowAsItWasWhileOpen() {
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, sample("iris.d"));
        QVERIFY(d);
        TAnalizaForm* form = openStatistics(d);
        QVERIFY(form);
        QVERIFY(!w.isMinimized());  // the statistics window is modal above it
        QVERIFY(d->isBusy());
        QVERIFY(!d->popupAction("Statystyka0")->isEnabled());
        QVERIFY(!w.action("Trans1")->isEnabled());
        QVERIFY(form->isModal());
        // Esc in the grid closes the window; the document and the main window are given back.
        QTest::keyClick(form->grid(), Qt::Key_Escape);
        QVERIFY(!openForm());
        QVERIFY(!d->isBusy());
        QVERIFY(d->popupAction("Statystyka0")->isEnabled());
        QVERIFY(w.action("Trans1")->isEnabled());
        QVERIFY(!w.isMinimized());
    }

    void closedWhileCountingKeepsTheDocumentUntilTheWorkerEnds() {
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, sample("iris.d"));
        QVERIFY(d);
        QPointer<TAnalizaForm> form = TAnalizaForm::openFor(d);
        QVERIFY(form && form->counting());
        QTest::keyClick(form->grid(), Qt::Key_Escape);  // before the figures can have arrived
        QVERIFY(!form->isVisible());
        QVERIFY(d->isBusy());
        QTRY_VERIFY(!form);
        QVERIFY(!d->isBusy());
        QVERIFY(!w.isMinimized());
    }

    void doubleClickAndEnterChooseTheFeature() {
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, sample("iris.d"));
        QVERIFY(d);
        TAnalizaForm* form = openStatistics(d);
        QVERIFY(form);
        doubleClickCell(form, 1, 6);  // C3
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 3 w poszczególnych klasach"));
        QCOMPARE(gridRow(form, 0).mid(3, 2), (QStringList{"1,4719", "0,0208"}));
        QCOMPARE(gridRow(form, 2).mid(3, 2), (QStringList{"5,5355", "0,3844"}));
        // 37 values of the feature: the first 20 and the rest together.
        QCOMPARE(categories(form->chart()).size(), 21);
        QCOMPARE(categories(form->chart()).last(), QStringLiteral("Pozostałe"));
        // A double click on the figures' columns changes nothing.
        doubleClickCell(form, 0, 2);
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 3 w poszczególnych klasach"));
        QCOMPARE(gridRow(form, 0).at(3), QStringLiteral("1,4719"));
        // Enter on C4.
        form->grid()->setCurrentCell(0, 7);
        QTest::keyClick(form->grid(), Qt::Key_Return);
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 4 w poszczególnych klasach"));
        form->close();
        QTRY_VERIFY(!d->isBusy());
    }

    // Classes by their labels and features by their names; once a transformation numbered the classes, each
    // number with the label it stands for.
    void classesAndFeaturesByName() {
        writeFile(env_.work("named.csv"),
                  "sepal,colour,species\n5.1,red,setosa\n7.0,blue,versicolor\n4.9,red,setosa\n6.3,blue,"
                  "versicolor\n");
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, env_.work("named.csv"));
        QVERIFY(d);
        TAnalizaForm* form = openStatistics(d);
        QVERIFY(form);
        QCOMPARE(headers(form).mid(4), (QStringList{"C1\nsepal", "C2\ncolour"}));
        QCOMPARE(form->grid()->verticalHeaderItem(0)->text(), QStringLiteral("Klasa 1: setosa"));
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 1 (sepal) w poszczególnych klasach"));
        form->close();
        QTRY_VERIFY(!d->isBusy());

        const GridSnapshot* before = d->model()->snapshot();
        w.area()->setActiveSubWindow(d);
        QTRY_VERIFY(w.activeDocument() == d);
        w.action("Trans2")->trigger();
        QVERIFY(waitShown(d, before));
        QCOMPARE(cell(d, 1, d->dataset()->getOption().classCol), QStringLiteral("2"));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.area()->setActiveSubWindow(d);
        form = openStatistics(d);
        QVERIFY(form);
        QCOMPARE(form->grid()->verticalHeaderItem(0)->text(), QStringLiteral("Klasa 1: 1 = setosa"));
        QCOMPARE(form->grid()->verticalHeaderItem(1)->text(), QStringLiteral("Klasa 2: 2 = versicolor"));
        auto* bars = qobject_cast<QBarSeries*>(form->chart()->chart()->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->barSets().at(1)->label(), QStringLiteral("Klasa 2: 2 = versicolor"));
        form->close();
        QTRY_VERIFY(!d->isBusy());
    }

    void pieOfTheCurrentClassTurns() {
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, sample("iris.d"));
        QVERIFY(d);
        TAnalizaForm* form = openStatistics(d);
        QVERIFY(form);
        form->grid()->setCurrentCell(1, 5);  // class 2, C2
        form->pieAction()->trigger();
        QVERIFY(form->pieAction()->isChecked() && !form->barAction()->isChecked());
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 2 w klasie 2: Iris-versicolor"));
        auto* pie = qobject_cast<QPieSeries*>(form->chart()->chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->name(), QStringLiteral("Klasa 2: Iris-versicolor"));
        // A slice per value the class holds (of the chart's groups), together the class's cases.
        const std::vector<int> points = form->sheet()->chartPoints(1);
        QCOMPARE(pie->count(), int(std::count_if(points.begin(), points.end(), [](int n) { return n > 0; })));
        qreal cases = 0;
        for (QPieSlice* s : pie->slices()) cases += s->value();
        QCOMPARE(QString::number(cases), form->grid()->item(1, 0)->text());
        const int first =
            int(std::find_if(points.begin(), points.end(), [](int n) { return n > 0; }) - points.begin());
        const QString firstValue = QString::fromLatin1(form->sheet()->chartLabel(first).c_str());
        // The biggest slice, and only it, stands out; the slices show their counts, the legend names them.
        int exploded = 0;
        qreal biggest = 0;
        for (QPieSlice* s : pie->slices()) biggest = std::max(biggest, s->value());
        for (QPieSlice* s : pie->slices()) {
            if (!s->isExploded()) continue;
            ++exploded;
            QCOMPARE(s->value(), biggest);
        }
        QCOMPARE(exploded, 1);
        QCOMPARE(pie->slices().at(0)->label(), QString::number(pie->slices().at(0)->value()));
        QCOMPARE(form->chart()->chart()->legend()->markers(pie).at(0)->label(), firstValue);
        const qreal start = pie->pieStartAngle();
        QTRY_VERIFY(pie->pieStartAngle() >= start + 3);
        QCOMPARE(pie->pieEndAngle() - pie->pieStartAngle(), 360.0);
        QCOMPARE(form->chart()->chart()->legend()->markers(pie).at(0)->label(), firstValue);
        // The pie stands still while nobody can see it.
        QVERIFY(form->turning());
        form->showMinimized();
        QTRY_VERIFY(!form->turning());
        const qreal still = pie->pieStartAngle();
        QTest::qWait(200);
        QCOMPARE(pie->pieStartAngle(), still);
        form->showNormal();
        QTRY_VERIFY(form->turning());
        form->hide();
        QVERIFY(!form->turning());
        form->show();
        QVERIFY(form->turning());
        // Back to bars by the menu.
        form->barAction()->trigger();
        QVERIFY(qobject_cast<QBarSeries*>(form->chart()->chart()->series().value(0)));
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 2 w poszczególnych klasach"));
        form->close();
        QTRY_VERIFY(!d->isBusy());
    }

    void nothingToCountClosesAtOnce() {
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, sample("weather_nominal.data"));
        QVERIFY(d);
        d->dataset()->setTable(std::make_unique<mDane>());  // a table without cells
        BoxWatcher boxes;
        QPointer<TAnalizaForm> form = TAnalizaForm::openFor(d);
        QVERIFY(form);
        QTRY_VERIFY(!form);
        QVERIFY(!d->isBusy());
        QVERIFY(!w.isMinimized());
        QVERIFY(boxes.titles.isEmpty());
    }
};

QTEST_MAIN(StatisticsTest)
#include "test_statistics.moc"
