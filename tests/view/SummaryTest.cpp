// What the status bar and the attribute overview say of the grid's data: a selection's size and numbers,
// each column's figures and its distribution by class, all read from what the grid shows (the snapshot,
// the rows and columns moved since, the cells edited since).
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/mDane.h"
#include "view/AttributeSummary.h"
#include "view/SelectionSummary.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Builds a table from the given texts and wraps its snapshot in a ShownTable, so every test starts
// with nothing moved or edited; the column count is taken from the first row, so rows must hold at
// least one row.
ShownTable shownOf(const Rows& rows, int classCol = -1) {
    mDane table(int(rows.size()), int(rows[0].size()));
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.cols(); ++c) table.setCell(r, c, rows[std::size_t(r)][std::size_t(c)]);
    // The class column is set before the snapshot is built, so the snapshot carries it along.
    table.option.classCol = classCol;
    return ShownTable(GridSnapshot::build(&table));
}

// Column 0 holds the numbers 1, 2 and 4 with a "?", column 1 only texts, column 2 mixes texts with
// 2.5, and column 3 alternates the classes k1 and k2.
const Rows kRows = {
    {"1", "a", "x", "k1"}, {"2", "b", "?", "k2"}, {"4", "a", "2.5", "k1"}, {"?", "c", "y", "k2"}};

AttributeSettings settingsWithClass(int classCol) {
    AttributeSettings s;
    s.classCol = classCol;
    return s;
}

// Adds every count of every bar over all classes, so the result is the number of values that
// reached the distribution.
std::uint64_t total(const Distribution& d) {
    std::uint64_t sum = 0;
    for (const auto& bar : d.counts) sum = std::accumulate(bar.begin(), bar.end(), sum);
    return sum;
}

}  // namespace

TEST(ShownTable, MovesEditsAndTheBlockSpreadsheetsTake) {
    ShownTable shown = shownOf(kRows);
    shown.moveColumn(0, 2);  // shown: a, x, 1, k1
    // Moving the last row to the top shifts the others down: shown row 0 is now c, y, ?, k2 and
    // row 1 the first stored row a, x, 1, k1.
    shown.moveRow(3, 0);
    shown.setText(0, 1, "with\ttab");
    EXPECT_EQ(shown.text(0, 0), "c");
    EXPECT_EQ(shown.text(0, 2), "?");
    EXPECT_EQ(shown.text(1, 2), "1");
    // Two rows from shown column 1, two columns wide: cells are joined by tabs, each row ends in
    // CR LF, and a text holding a tab is put in quotes.
    EXPECT_EQ(shown.blockText(0, 1, 2, 2), "\"with\ttab\"\t?\r\nx\t1\r\n");
}

TEST(SelectionSummary, NumbersOfTheBlockAndItsSize) {
    ShownTable shown = shownOf(kRows);
    // Four rows of the first three columns: the numbers are 1, 2 and 4 from column 0 and 2.5 from
    // column 2, which gives a sum of 9.5.
    SelectionFigures f = summarizeSelection(shown, 0, 0, 4, 3);
    EXPECT_EQ(f.rows, 4);
    EXPECT_EQ(f.cols, 3);
    EXPECT_EQ(f.numbers, 4u);  // 1, 2, 4 and 2.5; "?" and the texts are no numbers
    EXPECT_DOUBLE_EQ(double(f.sum), 9.5);
    EXPECT_DOUBLE_EQ(f.mean(), 9.5 / 4);
    EXPECT_EQ(f.min, 1);
    EXPECT_EQ(f.max, 4);
    shown.setText(1, 1, "-7");  // an edited cell counts as shown
    // Row 1, now holding 2 and -7, moves to the end, so a block that starts at row 3 covers just
    // those two cells.
    shown.moveRow(1, 3);
    f = summarizeSelection(shown, 3, 0, 5, 2);  // clamped to one row
    EXPECT_EQ(f.rows, 1);
    EXPECT_EQ(f.numbers, 2u);
    EXPECT_EQ(f.min, -7);
    // A block that starts outside the table covers no rows.
    EXPECT_EQ(summarizeSelection(shown, 9, 9, 1, 1).rows, 0);
    const std::atomic<bool> cancel(true);
    EXPECT_TRUE(summarizeSelection(shown, 0, 0, 4, 4, &cancel).cancelled);
}

// A whole column of a large table, stored as codes and as a text buffer.
TEST(SelectionSummary, WholeColumnsOfCodesAndOfDistinctTexts) {
    const int n = 20000;
    mDane table(n, 2);
    long double sum = 0;
    for (int r = 0; r < n; ++r) {
        table.setCell(r, 0, std::to_string(r % 7));
        table.setCell(r, 1, std::to_string(r) + ".25");
        // The expected total is 0.25 more than each row index, summed in long double before it is
        // compared as a double.
        sum += r + 0.25L;
    }
    ShownTable shown(GridSnapshot::build(&table));
    // The seven repeated values of column 0 are stored as codes and the 20000 distinct texts of
    // column 1 are not, so both ways of reading a column are summed.
    ASSERT_TRUE(shown.snapshot()->column(0).coded());
    ASSERT_FALSE(shown.snapshot()->column(1).coded());
    const SelectionFigures codes = summarizeSelection(shown, 0, 0, n, 1);
    EXPECT_EQ(codes.numbers, std::uint64_t(n));
    EXPECT_EQ(codes.max, 6);
    const SelectionFigures texts = summarizeSelection(shown, 0, 1, n, 1);
    EXPECT_DOUBLE_EQ(double(texts.sum), double(sum));
    EXPECT_EQ(texts.max, n - 1 + 0.25);
}

// Numbered classes are labelled with what they stand for; numbers beyond those known keep their number.
TEST(AttributeSummary, NumberedClassesNamedByTheirLabels) {
    const ShownTable shown = shownOf({{"a", "2"}, {"b", "1"}, {"c", "3"}}, 1);
    AttributeSettings settings = settingsWithClass(1);
    // Class number 1 takes the first label and 2 the second; 3 has no label and stays a bare
    // number, and the labels follow the numbers' order, not the rows'.
    settings.classNumbers = {"Iris-setosa", "Iris-versicolor"};
    EXPECT_EQ(rowClasses(shown, settings).labels,
              (std::vector<std::string>{"1 = Iris-setosa", "2 = Iris-versicolor", "3"}));
    settings.classNumbers.clear();
    EXPECT_EQ(rowClasses(shown, settings).labels, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(AttributeSummary, FiguresOfNumbersAndTexts) {
    const ShownTable shown = shownOf(kRows, 3);
    const AttributeSettings settings = settingsWithClass(3);
    const RowClasses classes = rowClasses(shown, settings);
    EXPECT_EQ(classes.labels, (std::vector<std::string>{"k1", "k2"}));
    // Each row gets the index of its class label.
    EXPECT_EQ(classes.ofRow, (std::vector<std::uint8_t>{0, 1, 0, 1}));

    const AttributeSummary numbers = summarizeAttribute(shown, 0, settings, classes);
    EXPECT_TRUE(numbers.numeric);
    EXPECT_EQ(numbers.missing, 1u);
    EXPECT_EQ(numbers.distinct, 3u);
    EXPECT_EQ(numbers.min, 1);
    EXPECT_EQ(numbers.max, 4);
    EXPECT_DOUBLE_EQ(numbers.mean, 7.0 / 3);
    // The deviation divides by n − 1, here 2 for the three numbers.
    EXPECT_DOUBLE_EQ(numbers.sd, std::sqrt(((1 - 7.0 / 3) * (1 - 7.0 / 3) + (2 - 7.0 / 3) * (2 - 7.0 / 3) +
                                            (4 - 7.0 / 3) * (4 - 7.0 / 3)) /
                                           2));
    EXPECT_TRUE(numbers.distribution.histogram);
    ASSERT_EQ(numbers.distribution.bars.size(), std::size_t(AttributeSummary::kBins));
    EXPECT_EQ(numbers.distribution.bars.front(), "[1; 1.15)");
    EXPECT_EQ(numbers.distribution.bars.back(), "[3.85; 4]");
    ASSERT_EQ(numbers.distribution.edges.size(), std::size_t(AttributeSummary::kBins + 1));
    EXPECT_EQ(numbers.distribution.edges.front(), 1);
    // Over the range 1 to 4 the first bin and the last, [3.85; 4], are each 0.15 wide.
    EXPECT_DOUBLE_EQ(numbers.distribution.edges[1], 1.15);
    EXPECT_EQ(numbers.distribution.edges.back(), 4);
    // The number 2 falls into bin 6, because (2 − 1) / 0.15 = 6.67 rounds down; 4 is the upper
    // edge and goes into the last bin, which is closed on the right. Each bin keeps one count per
    // class.
    EXPECT_EQ(numbers.distribution.counts.front(), (std::vector<std::uint64_t>{1, 0}));  // 1 of class k1
    EXPECT_EQ(numbers.distribution.counts[6], (std::vector<std::uint64_t>{0, 1}));       // 2 of class k2
    EXPECT_EQ(numbers.distribution.counts.back(), (std::vector<std::uint64_t>{1, 0}));   // 4 in the last bin
    EXPECT_EQ(total(numbers.distribution), 3u);

    const AttributeSummary texts = summarizeAttribute(shown, 1, settings, classes);
    EXPECT_FALSE(texts.numeric);
    EXPECT_EQ(texts.distinct, 3u);
    EXPECT_EQ(texts.missing, 0u);
    EXPECT_FALSE(texts.distribution.histogram);
    // a occurs twice, b and c once each; both a's are in rows of class k1.
    EXPECT_EQ(texts.distribution.bars, (std::vector<std::string>{"a", "b", "c"}));  // most frequent first
    EXPECT_EQ(texts.distribution.counts[0], (std::vector<std::uint64_t>{2, 0}));

    const AttributeSummary mixed = summarizeAttribute(shown, 2, settings, classes);
    EXPECT_FALSE(mixed.numeric) << "a text among the numbers";
    // The class column is summed like the others, and each of its bars falls wholly into its own
    // class.
    const AttributeSummary cls = summarizeAttribute(shown, 3, settings, classes);
    EXPECT_TRUE(cls.isClass);
    EXPECT_EQ(cls.distribution.bars, (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(cls.distribution.counts[1], (std::vector<std::uint64_t>{0, 2}));
}

TEST(AttributeSummary, FollowsEditsMovesAndSettings) {
    ShownTable shown = shownOf(kRows, 3);
    // The "?" in shown row 3 becomes 10, so the column has no missing number left.
    shown.setText(3, 0, "10");  // the missing number is now 10
    shown.moveColumn(0, 1);     // shown column 1 is the numbers now
    AttributeSettings settings = settingsWithClass(3);
    settings.flags = {0, 1, 0, 1};
    // The settings are read by shown column: after the move, index 1 names the numbers and flags
    // them as continuous.
    settings.names = {"litera", "liczba", "x", "klasa"};
    // With the mark set to x, only the x of column 2 counts as missing and its "?" does not.
    settings.missingMark = "x";
    const AttributeSummary s = summarizeAttribute(shown, 1, settings, rowClasses(shown, settings));
    EXPECT_EQ(s.name, "liczba");
    EXPECT_TRUE(s.continuous);
    EXPECT_EQ(s.missing, 0u);
    EXPECT_EQ(s.max, 10);
    const AttributeSummary marked = summarizeAttribute(shown, 2, settings, rowClasses(shown, settings));
    EXPECT_EQ(marked.missing, 1u) << "the document's own missing mark";
    const std::atomic<bool> cancel(true);
    // A cancel that is already set gives back a summary with column −1.
    EXPECT_EQ(summarizeAttribute(shown, 0, settings, rowClasses(shown, settings), &cancel).column, -1);
}

TEST(AttributeSummary, ManyValuesAndManyClasses) {
    Rows rows;
    for (int r = 0; r < 600; ++r)
        rows.push_back({"v" + std::to_string(r % 30 < 25 ? r % 25 : 0), "c" + std::to_string(r % 15)});
    const ShownTable shown = shownOf(rows, 1);
    const AttributeSettings settings = settingsWithClass(1);
    const RowClasses classes = rowClasses(shown, settings);
    // The 15 classes exceed the limit, so the labels stop at kMaxClasses and the last one takes
    // the remaining classes.
    ASSERT_EQ(classes.labels.size(), std::size_t(RowClasses::kMaxClasses));
    EXPECT_EQ(classes.labels.back(), W("Pozostałe klasy"));
    const AttributeSummary s = summarizeAttribute(shown, 0, settings, classes);
    EXPECT_EQ(s.distinct, 25u);
    ASSERT_EQ(s.distribution.bars.size(), std::size_t(AttributeSummary::kTopValues + 1));
    EXPECT_EQ(s.distribution.bars.front(), "v0") << "the most frequent";
    EXPECT_EQ(s.distribution.bars.back(), W("Pozostałe"));
    // Rows outside the top values still count, in the last bar, so all 600 are in the
    // distribution.
    EXPECT_EQ(total(s.distribution), 600u);
    EXPECT_EQ(s.distribution.counts.back().size(), classes.labels.size());
}

TEST(AttributeSummary, EqualNumbersMakeOneBin) {
    const ShownTable shown = shownOf({{"3"}, {"3.0"}, {"3"}});
    const AttributeSummary s = summarizeAttribute(shown, 0, {}, rowClasses(shown, {}));
    // 3 and 3.0 are equal numbers but differ as texts.
    EXPECT_EQ(s.distinct, 2u) << "distinct texts";
    EXPECT_EQ(s.sd, 0);
    ASSERT_EQ(s.distribution.bars, std::vector<std::string>{"3"});
    EXPECT_EQ(s.distribution.edges, (std::vector<double>{3, 3}));
    // With no class column every bin holds a single count.
    EXPECT_EQ(s.distribution.counts[0], std::vector<std::uint64_t>{3});
}

TEST(AttributeSummary, AllColumnsOnSeveralThreadsAsOnOne) {
    const ShownTable shown = shownOf(kRows, 3);
    const AttributeSettings settings = settingsWithClass(3);
    const RowClasses classes = rowClasses(shown, settings);
    const auto one = summarizeAttributes(shown, settings, classes, 1);
    // The results must not depend on how the columns are split among threads.
    const auto three = summarizeAttributes(shown, settings, classes, 3);
    ASSERT_EQ(one.size(), 4u);
    ASSERT_EQ(three.size(), 4u);
    for (std::size_t c = 0; c < one.size(); ++c) {
        EXPECT_EQ(three[c].column, int(c));
        EXPECT_EQ(three[c].distinct, one[c].distinct);
        EXPECT_EQ(three[c].distribution.counts, one[c].distribution.counts);
    }
    const std::atomic<bool> cancel(true);
    // A cancel set in advance leaves no summaries at all.
    EXPECT_TRUE(summarizeAttributes(shown, settings, classes, 2, &cancel).empty());
}

// The classes keep their places whatever the rows' order: numbers by value, then texts.
TEST(AttributeSummary, ClassesInTheOrderOfTheirLabels) {
    ShownTable shown = shownOf({{"1", "b"}, {"2", "10"}, {"3", "a"}, {"4", "2"}}, 1);
    RowClasses classes = rowClasses(shown, settingsWithClass(1));
    // Numeric labels are ordered by value, so 2 comes before 10, and the texts follow.
    EXPECT_EQ(classes.labels, (std::vector<std::string>{"2", "10", "a", "b"}));
    EXPECT_EQ(classes.ofRow, (std::vector<std::uint8_t>{3, 1, 2, 0}));
    shown.moveRow(3, 0);
    // Moving a row changes which row has which class, but not the labels' order.
    EXPECT_EQ(rowClasses(shown, settingsWithClass(1)).labels, classes.labels);
}
