// The grid's snapshot of a table: the texts it shows, its compact storage and the widths it asks for.
#include <QTest>

#include "core/mDane.h"
#include "tasks/GridSnapshot.h"
#include "ui/GridModel.h"

class GridSnapshotTest : public QObject {
    Q_OBJECT

    static QString shown(const GridSnapshot& s, int r, int c) {
        return QString::fromStdString(std::string(s.text(r, c)));
    }

  private slots:
    void repeatedAndDistinctTextsAreShownAsStored() {
        const int rows = 5000;
        mDane table(rows, 3, "x");
        for (int r = 0; r < rows; ++r) {
            table.setCell(r, 0, r % 2 ? "yes" : "no");               // two values
            table.setCell(r, 1, std::to_string(r * 7919 % 100003));  // all distinct
            table.setCell(r, 2, "v" + std::to_string(r % 300));      // 300 values
        }
        table.option.classCol = 2;
        QVERIFY(table.column(0).isDictionary());
        QVERIFY(!table.column(1).isDictionary());  // shown from one text buffer with offsets
        auto s = GridSnapshot::build(&table);
        QCOMPARE(s->rows(), rows);
        QCOMPARE(s->cols(), 3);
        for (int r : {0, 1, 2, 2500, rows - 1}) {
            QCOMPARE(shown(*s, r, 0), QString(r % 2 ? "yes" : "no"));
            QCOMPARE(shown(*s, r, 1), QString::number(r * 7919 % 100003));
            QCOMPARE(shown(*s, r, 2), "v" + QString::number(r % 300));
        }
        QCOMPARE(s->classColumn(), 2);
        QCOMPARE(s->cellWidth(), 5 + 2);  // the longest text, "99995"-like, has 5 characters
        // Far less than one string per cell.
        QVERIFY(s->bytes() < std::size_t(rows) * 3 * 8);
    }

    void cellsNeverAssignedAndWidthFromTheLongestText() {
        mDane table(4, 2);
        table.setCell(0, 0, "abcdef");
        table.setCell(1, 1, "b");
        auto s = GridSnapshot::build(&table);
        QCOMPARE(shown(*s, 0, 0), QStringLiteral("abcdef"));
        QCOMPARE(shown(*s, 3, 0), QStringLiteral("Ten mString jest pusty!"));
        QCOMPARE(s->cellWidth(), int(QString("Ten mString jest pusty!").size()) + 2);
        mDane six(2, 2, "abcdef");
        QCOMPARE(GridSnapshot::build(&six)->cellWidth(), 8);  // 5 px x 8 = 40 px
    }

    void tableWithoutDataIsTenByTenMissingMarks() {
        mDane table;
        table.option.missingMark = mString("-");
        auto s = GridSnapshot::build(&table);
        QCOMPARE(s->rows(), 10);
        QCOMPARE(s->cols(), 10);
        QCOMPARE(shown(*s, 9, 9), QStringLiteral("-"));
        QCOMPARE(s->cellWidth(), 25);
    }

    void modelShowsMovedRowsAndColumnsAndDecodesWindows1250() {
        mDane table(3, 3);
        const char* texts[3][3] = {{"a", "b", "\xb3\xf3"}, {"c", "d", "e"}, {"f", "g", "h"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) table.setCell(r, c, texts[r][c]);
        GridModel model;
        model.setSnapshot(GridSnapshot::build(&table));
        QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("łó"));
        model.moveShownColumn(0, 2);
        QCOMPARE(model.cellText(0, 0), QStringLiteral("b"));
        QCOMPARE(model.cellText(0, 2), QStringLiteral("a"));
        model.moveShownRow(2, 0);
        QCOMPARE(model.cellText(0, 0), QStringLiteral("g"));
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toInt(), 1);
        QCOMPARE(model.headerData(2, Qt::Vertical, Qt::DisplayRole).toInt(), 3);
    }
};

QTEST_MAIN(GridSnapshotTest)
#include "test_grid_snapshot.moc"
