// StatisticsSheet: the texts of the statistics grid and the chosen feature's distribution.
#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "core/cp1250.h"
#include "dataset/StatisticsSheet.h"

namespace {

std::vector<std::string> gridRow(const StatisticsSheet& sheet, int row, char point = '.') {
    std::vector<std::string> out;
    for (int c = 0; c < sheet.columns(); ++c) out.push_back(cp1250::toUtf8(sheet.text(row, c, point)));
    return out;
}

using Row = std::vector<std::string>;

TEST(StatisticsSheet, GridTextsWithClassesInOrderOfFirstOccurrence) {
    // Classes c, a, b; "?" in a numeric feature of class a; class b has a single case.
    auto doc = makeDoc("1.5,x,c|2.5,y,c|4,x,a|?,x,a|7,z,b");
    StatisticsSheet sheet(*doc);
    ASSERT_FALSE(sheet.empty());
    ASSERT_EQ(sheet.rows(), 4);
    EXPECT_EQ(gridRow(sheet, 0),
              (Row{"", "Przypadki", "Brakujące cechy", "Średnia", "Wariancja", "C1", "C2"}));
    // Means and variances stay empty until a feature is chosen.
    EXPECT_EQ(gridRow(sheet, 1), (Row{"Klasa 1", "2", "Nie ma", "", "", "2", "2"}));
    ASSERT_TRUE(sheet.chooseFeature(0));
    EXPECT_EQ(gridRow(sheet, 1, ','), (Row{"Klasa 1", "2", "Nie ma", "2,0000", "0,5000", "2", "2"}));
    EXPECT_EQ(gridRow(sheet, 2), (Row{"Klasa 2", "2", "1", "?", "?", "2", "1"}));
    EXPECT_EQ(gridRow(sheet, 3), (Row{"Klasa 3", "1", "Nie ma", "7.0000", "?", "1", "1"}));
    EXPECT_EQ(sheet.distribution(), (std::vector<std::vector<int>>{{1, 1}, {1, 1}, {1}}));
    EXPECT_EQ(cp1250::toUtf8(sheet.barTitle()), "Rozkład cechy 1 w poszczególnych klasach");
    EXPECT_EQ(cp1250::toUtf8(sheet.pieTitle(2)), "Rozkład cechy 1 w klasie 3");
    EXPECT_EQ(cp1250::toUtf8(StatisticsSheet::pointLabel(0)), "Atrybut1");
}

TEST(StatisticsSheet, EveryFeatureShownWhenTheClassIsNotTheLastColumn) {
    auto doc = makeDoc("p,a,1|q,b,2|p,b,2", 0);
    StatisticsSheet sheet(*doc);
    EXPECT_EQ(gridRow(sheet, 0),
              (Row{"", "Przypadki", "Brakujące cechy", "Średnia", "Wariancja", "C2", "C3"}));
    EXPECT_EQ(sheet.firstFeature(), 1);
    EXPECT_EQ(sheet.dataColumn(4), -1);
    EXPECT_EQ(sheet.dataColumn(6), 2);
    EXPECT_EQ(sheet.gridColumn(0), -1);  // the class column
    EXPECT_FALSE(sheet.chooseFeature(0));
    EXPECT_EQ(sheet.feature(), -1);
    ASSERT_TRUE(sheet.chooseFeature(2));
    EXPECT_EQ(gridRow(sheet, 2), (Row{"Klasa 2", "1", "Nie ma", "2.0000", "?", "1", "1"}));
    EXPECT_EQ(sheet.distribution(), (std::vector<std::vector<int>>{{1, 1}, {1}}));
    EXPECT_EQ(sheet.mostValues(), 2);
}

TEST(StatisticsSheet, MissingMarkOfTheTableCounts) {
    auto doc = makeDoc("1,brak,a|2,3,a|brak,4,b");
    doc->getTable()->option.missingMark = mString("brak");
    StatisticsSheet sheet(*doc);
    ASSERT_TRUE(sheet.chooseFeature(0));
    EXPECT_EQ(gridRow(sheet, 1), (Row{"Klasa 1", "2", "1", "1.5000", "0.5000", "2", "2"}));
    EXPECT_EQ(gridRow(sheet, 2), (Row{"Klasa 2", "1", "1", "?", "?", "1", "1"}));
}

// A group of the chart is one value, at the same place for every class, labelled by the value itself.
TEST(StatisticsSheet, ChartGroupsAreTheValuesAtOnePlaceForEveryClass) {
    auto doc = makeDoc("a,p|b,p|b,q|c,q|c,q");
    StatisticsSheet sheet(*doc);
    ASSERT_TRUE(sheet.chooseFeature(0));
    ASSERT_EQ(sheet.chartLength(), 3);
    EXPECT_EQ((std::vector<std::string>{sheet.chartLabel(0), sheet.chartLabel(1), sheet.chartLabel(2)}),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sheet.chartPoints(0), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(sheet.chartPoints(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sheet.distribution(),
              (std::vector<std::vector<int>>{{1, 1}, {1, 2}}));  // as the batch tool prints
    // Numbers stand in increasing order.
    auto numbers = makeDoc("10,p|2,p|2.5,q|2,q");
    StatisticsSheet byValue(*numbers);
    ASSERT_TRUE(byValue.chooseFeature(0));
    EXPECT_EQ((std::vector<std::string>{byValue.chartLabel(0), byValue.chartLabel(1), byValue.chartLabel(2)}),
              (std::vector<std::string>{"2", "2.5", "10"}));
    EXPECT_EQ(byValue.chartPoints(0), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(byValue.chartPoints(1), (std::vector<int>{1, 1, 0}));
}

TEST(StatisticsSheet, ChartFoldsTheValuesPastItsLastPointIntoOne) {
    // Class a: 25 values, the first twice, the others once; class b: two other values.
    std::string rows = "v0,a";
    for (int i = 0; i < 25; ++i) rows += "|v" + std::to_string(i) + ",a";
    rows += "|x,b|y,b";
    auto doc = makeDoc(rows);
    StatisticsSheet sheet(*doc);
    ASSERT_TRUE(sheet.chooseFeature(0));
    EXPECT_EQ(sheet.mostValues(), 25);
    const std::vector<int> points = sheet.chartPoints(0);
    ASSERT_EQ(points.size(), std::size_t(StatisticsSheet::kChartPoints) + 1);
    EXPECT_EQ(points.front(), 2);
    EXPECT_EQ(points.back(), 5);  // the last five values
    std::vector<int> second(StatisticsSheet::kChartPoints, 0);
    second.push_back(2);  // x and y come after the values of class a
    EXPECT_EQ(sheet.chartPoints(1), second);
    EXPECT_EQ(sheet.chartLength(), StatisticsSheet::kChartPoints + 1);
    EXPECT_EQ(sheet.chartLabel(19), "v19");
    EXPECT_EQ(cp1250::toUtf8(sheet.chartLabel(20)), "Pozostałe");
}

TEST(StatisticsSheet, NothingToShowWithoutDataOrClassColumn) {
    mApp none("empty.data");
    EXPECT_TRUE(StatisticsSheet(none).empty());
    auto doc = makeDoc("1,a|2,b");
    doc->getTable()->option.classCol = -1;
    StatisticsSheet sheet(*doc);
    EXPECT_TRUE(sheet.empty());
    EXPECT_EQ(sheet.rows(), 1);
    EXPECT_FALSE(sheet.chooseFeature(0));
}

}  // namespace
