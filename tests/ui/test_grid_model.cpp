// The grid's model over a snapshot of a table: moved rows and columns and Windows-1250 texts (the snapshot
// itself is tested in tests/view).
#include <QTest>

#include "core/mDane.h"
#include "ui/GridModel.h"
#include "view/GridSnapshot.h"

class GridModelTest : public QObject {
    Q_OBJECT

  private slots:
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

QTEST_MAIN(GridModelTest)
#include "test_grid_model.moc"
