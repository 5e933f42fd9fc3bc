// The grid's snapshot of a table: the texts it shows, its compact storage and the widest texts of each
// column, which the grid measures for the column widths.
#include <QTest>

#include "core/mDane.h"
#include "tasks/GridSnapshot.h"
#include "ui/GridModel.h"

class GridSnapshotTest : public QObject {
    Q_OBJECT

    static QString shown(const GridSnapshot& s, int r, int c) {
        return QString::fromStdString(std::string(s.text(r, c)));
    }

    static QStringList widest(const GridSnapshot& s, int c) {
        QStringList out;
        for (std::string_view t : s.widestTexts(c)) out << QString::fromStdString(std::string(t));
        return out;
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
        QCOMPARE(widest(*s, 0), (QStringList{"yes", "no"}));
        QCOMPARE(widest(*s, 1).size(), 4);
        for (const QString& t : widest(*s, 1)) QCOMPARE(t.size(), 5);  // the longest texts of the column
        for (const QString& t : widest(*s, 2)) QCOMPARE(t.size(), 4);  // "v100" … "v299"
        // Far less than one string per cell.
        QVERIFY(s->bytes() < std::size_t(rows) * 3 * 8);
    }

    void cellsNeverAssignedAreShownAndMeasured() {
        mDane table(4, 2);
        table.setCell(0, 0, "abcdef");
        table.setCell(1, 1, "b");
        auto s = GridSnapshot::build(&table);
        QCOMPARE(shown(*s, 0, 0), QStringLiteral("abcdef"));
        QCOMPARE(shown(*s, 3, 0), QStringLiteral("Ten mString jest pusty!"));
        QCOMPARE(widest(*s, 0).first(), QStringLiteral("Ten mString jest pusty!"));
    }

    // The widest texts by the characters' advances, each text once, in a column of a few values and in a
    // column of many.
    void widestTextsByTheCharactersAdvances() {
        CharWidths widths;
        widths.fill(6);
        widths['i'] = 2;
        widths['W'] = 12;
        for (char digit = '0'; digit <= '9'; ++digit) widths[std::size_t(digit)] = 1;
        const char* texts[] = {"iiiiiiii", "WWWWW", "abcdef", "iiiiiiii", "WWWW", "ab"};
        for (int distinct : {6, 20000}) {
            mDane table(distinct, 1, "x");
            for (int r = 0; r < distinct; ++r) table.setCell(r, 0, r < 6 ? texts[r] : std::to_string(r));
            QCOMPARE(table.column(0).isDictionary(), distinct == 6);
            auto s = GridSnapshot::build(&table, {}, &widths);
            // WWWWW 60, WWWW 48, abcdef 36, iiiiiiii 16 (once), ab 12.
            QCOMPARE(widest(*s, 0), (QStringList{"WWWWW", "WWWW", "abcdef", "iiiiiiii"}));
            // Without the advances, the longest texts.
            QCOMPARE(widest(*GridSnapshot::build(&table), 0).first(), QStringLiteral("iiiiiiii"));
        }
    }

    void tableWithoutDataIsTenByTenMissingMarks() {
        mDane table;
        table.option.missingMark = mString("-");
        auto s = GridSnapshot::build(&table);
        QCOMPARE(s->rows(), 10);
        QCOMPARE(s->cols(), 10);
        QCOMPARE(shown(*s, 9, 9), QStringLiteral("-"));
        QCOMPARE(widest(*s, 9), QStringList{"-"});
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
