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
        QCOMPARE(gridRow(form, 0), (QStringList{"Klasa 1", "2", "Nie ma", "2,0000", "0,5000", "2", "2"}));
        QCOMPARE(gridRow(form, 1), (QStringList{"Klasa 2", "2", "1", "?", "?", "2", "1"}));
        QCOMPARE(gridRow(form, 2), (QStringList{"Klasa 3", "1", "Nie ma", "7,0000", "?", "1", "1"}));
        // The first feature is chosen and drawn: a bar set per class.
        QCOMPARE(form->grid()->currentColumn(), 4);
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 1 w poszczególnych klasach"));
        const auto series = form->chart()->chart()->series();
        QCOMPARE(series.size(), 1);
        auto* bars = qobject_cast<QBarSeries*>(series.first());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        QCOMPARE(bars->barSets().at(0)->label(), QStringLiteral("Klasa 1"));
        QCOMPARE(bars->barSets().at(2)->count(), 1);
        QCOMPARE(categories(form->chart()), (QStringList{"Atrybut1", "Atrybut2"}));
        form->close();
    }

    void documentBusyAndMainWindowMinimisedWhileOpen() {
        TmMorvel w;
        w.show();
        TDokument* d = openShown(w, sample("iris.d"));
        QVERIFY(d);
        TAnalizaForm* form = openStatistics(d);
        QVERIFY(form);
        QVERIFY(w.isMinimized());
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
        QCOMPARE(categories(form->chart()).size(), 18);  // the most values in one class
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
        QCOMPARE(form->chart()->title(), QStringLiteral("Rozkład cechy 2 w klasie 2"));
        auto* pie = qobject_cast<QPieSeries*>(form->chart()->chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->name(), QStringLiteral("Klasa 2"));
        QCOMPARE(QString::number(pie->count()), form->grid()->item(1, 5)->text());  // the distinct values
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
        QCOMPARE(form->chart()->chart()->legend()->markers(pie).at(0)->label(), QStringLiteral("Atrybut1"));
        const qreal start = pie->pieStartAngle();
        QTRY_VERIFY(pie->pieStartAngle() >= start + 3);
        QCOMPARE(pie->pieEndAngle() - pie->pieStartAngle(), 360.0);
        QCOMPARE(form->chart()->chart()->legend()->markers(pie).at(0)->label(), QStringLiteral("Atrybut1"));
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
