// Standardization of columns: the two methods, their guarded columns and the scope rules.
#include "dataset/Standardize.h"

#include <gtest/gtest.h>

#include "EditingFixtures.h"

namespace {

Rows standardized(const Rows& rows, StandardizeMethod m, float k = 1,
                  StandardizeScope scope = StandardizeScope::Column, int column = 1) {
    auto doc = dataset(rows);
    standardize(*doc, m, k, scope, column);
    return cellsOf(*doc);
}

}  // namespace

TEST(Standardize, DivideByMaxColumns) {
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {{"2", "4", "?", "8"}, {"0.25", "0.5", "?", "1"}},
        {{"2", "abc", "4"}, {"0.5", "1", "4"}},  // a word takes a value's place; the last cell has none left
        {{"-1", "-2", "?"}, {"-1", "-2", "?"}},  // no positive value: unchanged
        {{"0", "0"}, {"0", "0"}},
        {{"?", "?"}, {"?", "?"}},
        {{"1 3", "2"}, {"0.33333", "1"}},  // a cell with two numbers gives two values
    };
    for (const auto& c : cases)
        EXPECT_EQ(standardized(column(c.in), StandardizeMethod::DivideByMax), column(c.out)) << c.in[0];
}

TEST(Standardize, MeanRadiusColumns) {
    struct Case {
        std::vector<std::string> in;
        float k;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {{"1", "2", "3", "4", "10"}, 1, {"0.1327", "0.26541", "0.39811", "0.53082", "1"}},
        {{"1", "2", "?", "3"}, 0.5f, {"0", "1", "?", "1"}},    // k = 0: lower = upper = mean
        {{"1", "2", "3"}, 1.7f, {"0.33333", "0.66667", "1"}},  // k = 1: bounds 1 and 3
        {{"5"}, 1, {"5"}},                                     // one value: unchanged
        {{"0", "0", "0"}, 1, {"0", "0", "0"}},                 // 0 / 0 avoided: unchanged
        {{"-1", "1"}, 0, {"0", "1"}},                          // upper 0 but nothing divided
    };
    for (const auto& c : cases)
        EXPECT_EQ(standardized(column(c.in), StandardizeMethod::MeanRadius, c.k), column(c.out)) << c.in[0];
}

TEST(Standardize, ScopeRules) {
    const Rows rows = {{"2", "4", "8", "2"}, {"1", "2", "4", "1"}};
    auto run = [&](StandardizeScope scope, int column, const Flags* flags = nullptr) {
        auto doc = dataset(rows);
        doc->getTable()->option.classCol = 2;
        if (flags) doc->setContinuous(*flags);
        standardize(*doc, StandardizeMethod::DivideByMax, 1, scope, column);
        return cellsOf(*doc);
    };
    EXPECT_EQ(run(StandardizeScope::All, 1), (Rows{{"1", "1", "8", "1"}, {"0.5", "0.5", "4", "0.5"}}));
    EXPECT_EQ(run(StandardizeScope::Column, 0), (Rows{{"1", "4", "8", "2"}, {"0.5", "2", "4", "1"}}));
    EXPECT_EQ(run(StandardizeScope::Column, -3), run(StandardizeScope::Column, 1));
    EXPECT_EQ(run(StandardizeScope::Column, 99), (Rows{{"2", "4", "8", "1"}, {"1", "2", "4", "0.5"}}));
    EXPECT_EQ(run(StandardizeScope::Column, 3), (Rows{{"2", "4", "1", "2"}, {"1", "2", "0.5", "1"}}));
    const Flags flags{0, 1, 1, 1};  // the class column's mark is not consulted
    EXPECT_EQ(run(StandardizeScope::Continuous, 1, &flags),
              (Rows{{"2", "1", "8", "1"}, {"1", "0.5", "4", "0.5"}}));
    EXPECT_EQ(run(StandardizeScope::Continuous, 1), rows);  // no marks: nothing changes
}
