// The grid a person can read: column widths from the font's metrics of each column's widest text, the row
// header as wide as the largest row number, widths set by dragging kept, a new window inside the frame,
// and Ctrl+W refreshing the window.
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>

#include "UiTestSupport.h"
#include "ui/GridWidths.h"
#include "ui/pEdycja.h"

class GridWidthsTest : public QObject {
    Q_OBJECT
    UiEnvironment env_;

    // The width the view's own delegate asks for to show every cell of a column whole.
    static int neededWidth(TDokument* d, int col) {
        d->grid()->verticalHeader()->setResizeContentsPrecision(-1);  // every row, not only the visible ones
        return static_cast<QAbstractItemView*>(d->grid())->sizeHintForColumn(col);
    }

    static void expectEveryCellWhole(TDokument* d) {
        QHeaderView* header = d->grid()->horizontalHeader();
        for (int c = 0; c < d->model()->columnCount(); ++c)
            QVERIFY2(neededWidth(d, c) <= header->sectionSize(c),
                     qPrintable(QStringLiteral("column %1: %2 > %3")
                                    .arg(c + 1)
                                    .arg(neededWidth(d, c))
                                    .arg(header->sectionSize(c))));
    }

    static void transform(TmMorvel& w, TDokument* d, bool type1) {
        const GridSnapshot* before = d->model()->snapshot();
        w.area()->setActiveSubWindow(d);
        QTRY_VERIFY(w.activeDocument() == d);
        w.action(type1 ? "Trans1" : "Trans2")->trigger();
        // A run that changes nothing (type 2 on iris's continuous columns) shows nothing again; it says so.
        QTRY_VERIFY_WITH_TIMEOUT((d->model()->snapshot() != before && !d->isBusy()) ||
                                     w.statusText().contains(QStringLiteral("nie zmieniła")),
                                 20000);
        QTRY_VERIFY(!d->isBusy());
    }

  private slots:
    void init() { env_.clearSettings(); }

    // Iris as read and after each transformation: no cell needs an ellipsis, the class column included.
    void widestIrisCellsWholeAfterEachTransformation() {
        struct Case {
            bool type1;
            int mode;
        } cases[] = {{true, 4}, {false, 0}, {false, 1}};  // random values, probability vectors, probabilities
        for (const Case& c : cases) {
            TmMorvel w;
            w.show();
            w.settings().Typ1 = type1Mode(c.mode);
            w.settings().Typ2 = type2Procedure(c.mode);
            TDokument* d = openThroughCommand(w, sample("iris.d"));
            QVERIFY(waitShown(d));
            expectEveryCellWhole(d);
            const int classWidth = d->grid()->horizontalHeader()->sectionSize(4);
            QVERIFY(classWidth >= d->grid()->widths()->cellWidth(QStringLiteral("Iris-versicolor")));
            transform(w, d, c.type1);
            expectEveryCellWhole(d);
            // Each column is as wide as its widest text needs (the show task found it among all the
            // rows), or its header ("5 (klasa)"), or the narrowest width.
            for (int col = 0; col < d->model()->columnCount(); ++col) {
                int widest = std::max(d->grid()->widths()->narrowest(),
                                      d->grid()->horizontalHeader()->sectionSizeHint(col));
                for (int r = 0; r < d->model()->rowCount(); ++r)
                    widest = std::max(widest, d->grid()->widths()->cellWidth(cell(d, r, col)));
                QCOMPARE(d->grid()->horizontalHeader()->sectionSize(col), widest);
            }
        }
    }

    void longTextsEndInAnEllipsisAtTheCap() {
        const QByteArray longText(200, 'x');
        writeFile(env_.work("long.d"), "*" + longText + " 1$\r\n*b 2$\r\n%*\r\n");
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, env_.work("long.d"));
        QVERIFY(waitShown(d));
        QCOMPARE(d->grid()->horizontalHeader()->sectionSize(0), d->grid()->widths()->cap());
        QVERIFY(d->grid()->widths()->cap() < d->grid()->widths()->cellWidth(QString::fromLatin1(longText)));
        QCOMPARE(d->grid()->textElideMode(), Qt::ElideRight);
    }

    // A cell of megabytes is measured and drawn from its first characters: its column stands at the cap,
    // the grid draws a short text ending in an ellipsis, the cell keeps its whole text; the cell edit shows
    // its beginning and leaves it as it is.
    void hugeCellIsMeasuredAndDrawnFromItsBeginning() {
        const QByteArray huge(5'000'000, 'a');
        writeFile(env_.work("huge.txt"), huge + "\n");
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, env_.work("huge.txt"));
        QVERIFY(waitShown(d));
        QCOMPARE(d->grid()->horizontalHeader()->sectionSize(0), d->grid()->widths()->cap());
        const QString drawn = d->model()->data(d->model()->index(0, 0), Qt::DisplayRole).toString();
        QCOMPARE(drawn.size(), qsizetype(GridModel::kDrawn + 1));
        QVERIFY(drawn.endsWith(QChar(0x2026)));
        QCOMPARE(d->dataset()->getTable()->text(0, 0).size(), huge.size());
        d->findChild<DocumentCommands*>()->editCell(1, 1);
        QTRY_VERIFY(d->findChild<pEdycja*>());
        pEdycja* edit = d->findChild<pEdycja*>();
        QVERIFY(edit->edit()->isReadOnly());
        QCOMPARE(edit->edit()->text().size(), edit->edit()->maxLength());
        QTest::keyClick(edit->edit(), Qt::Key_Escape);  // the Part's Esc stores the edit: here nothing
        QTRY_VERIFY(!d->findChild<pEdycja*>());
        QCOMPARE(d->dataset()->getTable()->text(0, 0).size(), huge.size());
        QVERIFY(!d->isModified());
    }

    // A table of many columns gets the widths of the columns in view at once, of the others as they come
    // into view; until then they stand at the narrowest width.
    void wideTableIsSizedAsItsColumnsComeIntoView() {
        QByteArray line;
        for (int c = 0; c < GridWidths::kAtOnce + 100; ++c) line += (c ? "," : "") + QByteArray(c % 7 == 0 ? 20 : 1, 'w');
        writeFile(env_.work("wide.txt"), line + "\n" + line + "\n");
        TmMorvel w;
        w.show();
        TDokument* d = openThroughCommand(w, env_.work("wide.txt"));
        QVERIFY(waitShown(d));
        QHeaderView* header = d->grid()->horizontalHeader();
        const int wide = d->grid()->widths()->cellWidth(QString(20, QLatin1Char('w')));
        QCOMPARE(header->sectionSize(0), wide);
        const int last = GridWidths::kAtOnce + 99 - (GridWidths::kAtOnce + 99) % 7;  // a wide column at the end
        QCOMPARE(header->sectionSize(last), d->grid()->widths()->narrowest());  // not in view yet
        d->grid()->scrollTo(d->model()->index(0, last));
        QTRY_COMPARE(header->sectionSize(last), wide);
        QCOMPARE(header->sectionSize(1), std::max(d->grid()->widths()->narrowest(), header->sectionSizeHint(1)));
    }

    void rowHeaderHoldsTheLargestRowNumber() {
        QByteArray bytes;
        for (int r = 0; r < 100000; ++r) bytes += "*1 a$\r\n";
        writeFile(env_.work("many.d"), bytes + "%*\r\n");
        TmMorvel w;
        w.resize(800, 600);
        w.show();
        TDokument* d = openThroughCommand(w, env_.work("many.d"));
        QVERIFY(waitShown(d));
        QHeaderView* rows = d->grid()->verticalHeader();
        QTRY_VERIFY(rows->width() > QFontMetrics(rows->font()).horizontalAdvance(QStringLiteral("100000")));
        QCOMPARE(d->model()->headerData(99999, Qt::Vertical, Qt::DisplayRole).toInt(), 100000);
    }

    // A width the user dragged stays through a refresh and a transformation, and follows its column when
    // the column is moved.
    void draggedWidthsStay() {
        TmMorvel w;
        w.resize(1000, 700);
        w.show();
        TDokument* d = openThroughCommand(w, sample("weather_nominal.d"));
        QVERIFY(waitShown(d));
        QHeaderView* header = d->grid()->horizontalHeader();
        const int natural = header->sectionSize(1);
        // Drag the right edge of column 2 by 60 pixels.
        const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 30, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 60, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 60, y));
        QCOMPARE(header->sectionSize(1), natural + 60);
        const GridSnapshot* before = d->model()->snapshot();
        d->popupAction("Show1")->trigger();
        QVERIFY(waitShown(d, before));
        QCOMPARE(header->sectionSize(1), natural + 60);
        w.settings().Typ1 = Type1Mode::ColumnNumbering;
        transform(w, d, true);
        QCOMPARE(header->sectionSize(1), natural + 60);
        const int third = header->sectionSize(2);
        header->moveSection(1, 2);  // the column dragged to the next place
        QCOMPARE(header->sectionSize(2), natural + 60);
        QCOMPARE(header->sectionSize(1), third);
        before = d->model()->snapshot();
        d->popupAction("Show1")->trigger();
        QVERIFY(waitShown(d, before));
        QCOMPARE(header->sectionSize(2), natural + 60);
    }

    // At the main window's first size a new document lies inside the frame with its progress bar and
    // scroll bars; Ctrl+W refreshes it (the sub-window's own Ctrl+W close is gone).
    void newWindowFitsAndCtrlWRefreshes() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
        TmMorvel w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        TDokument* d = openThroughCommand(w, sample("breast-cancer.d"));  // wider than the window
        QVERIFY(waitShown(d));
        const QRect space = w.area()->viewport()->rect();
        QVERIFY(space.contains(d->geometry()));
        for (QWidget* part : std::initializer_list<QWidget*>{d->progress(), d->grid()->verticalScrollBar(),
                                                             d->grid()->horizontalScrollBar()}) {
            QVERIFY(part->isVisible());
            const QRect shown(part->mapTo(w.area()->viewport(), QPoint(0, 0)), part->size());
            QVERIFY(space.contains(shown));
        }
        d->grid()->setFocus();
        const GridSnapshot* before = d->model()->snapshot();
        QTest::keyClick(d->grid(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(waitShown(d, before));
        QVERIFY(d->isVisible());
        QCOMPARE(w.documents().size(), std::size_t(1));
    }
};

QTEST_MAIN(GridWidthsTest)
#include "test_grid_widths.moc"
