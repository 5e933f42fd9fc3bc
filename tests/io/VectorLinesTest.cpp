// The lines of vectors put together column by column: the same bytes as the cells joined row by row,
// whatever the columns hold (few short texts handed over in chunks, numbers, many texts, long texts,
// cells never assigned), with every kind of line piece, and when a limit stops them part way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mDane.h"
#include "io/VectorLines.h"

namespace {

// Rows x 6 columns: a few short texts, texts of 15 and 16 bytes, numbers kept as numbers, many distinct
// texts, texts of a few kinds with some longer than a chunk, and a column with cells never assigned.
mDane mixedTable(int rows) {
    mDane t(rows, 6);
    std::vector<std::string> numbers;
    for (int r = 0; r < rows; ++r) numbers.push_back(r % 17 == 3 ? "1e-9" : std::to_string(r * 13) + ".25");
    Column col(static_cast<std::size_t>(rows));
    col.allowNumbers();
    const std::vector<std::string_view> views(numbers.begin(), numbers.end());
    col.setRun(0, views.data(), views.size());
    col.settle();
    for (int r = 0; r < rows; ++r) {
        t.setText(r, 0, r % 3 ? "a" : "");
        t.setText(r, 1, r % 2 ? "fifteen-bytes-x" : "sixteen-bytes-xy");
        t.setText(r, 3, "distinct" + std::to_string(r));
        t.setText(r, 4, r % 5 ? "short" : "a text longer than sixteen bytes");
        if (r % 4 == 1) t.setText(r, 5, "z");
    }
    t.column(2) = std::move(col);
    return t;
}

std::string expectedLines(const mDane& t, const VectorLines::Parts& p, int first, int last) {
    std::string out;
    char room[decimal::kLongestText];
    for (int r = first; r < last; ++r) {
        const std::string label = std::string(p.labelBase) + std::to_string(p.firstRow + r);
        if (p.labelPos == LabelPosition::Before) out += label + std::string(p.separator);
        out += p.start;
        for (int c = 0; c < t.cols(); ++c) {
            if (c > 0) out += p.separator;
            out += t.column(c).text(std::size_t(r), room);
        }
        out += p.stop;
        if (p.labelPos == LabelPosition::After) out += label;
        out += p.vectorEnd;
    }
    return out;
}

TEST(VectorLines, SameBytesAsTheCellsJoinedRowByRow) {
    const mDane t = mixedTable(1000);
    ASSERT_TRUE(t.column(2).numeric());
    const VectorLines::Parts parts[] = {
        {",", "", "", "\n", ",Etykieta_", LabelPosition::None, 0},
        {" ", "*", "$", "\r\n", " Etykieta_", LabelPosition::After, 0},
        {";;", "<", ">", "\r\n", ";;L", LabelPosition::Before, 98},
        {"\t", "", "", "\t", "\tx", LabelPosition::None, 0},
    };
    for (const VectorLines::Parts& p : parts) {
        for (std::size_t blockRows : {std::size_t(256), std::size_t(7)}) {
            VectorLines lines(t, p, blockRows);
            ASSERT_EQ(lines.put(0, 1000, std::size_t(1) << 30), 1000);
            EXPECT_EQ(std::string(lines.bytes()), expectedLines(t, p, 0, 1000)) << p.separator << blockRows;
            lines.clear();
            ASSERT_EQ(lines.put(300, 420, std::size_t(1) << 30), 420);
            EXPECT_EQ(std::string(lines.bytes()), expectedLines(t, p, 300, 420));
        }
    }
}

// A limit stops the lines before the first one that would pass it; a line longer than the limit is not
// put at all.
TEST(VectorLines, StopsBeforeTheLimit) {
    const mDane t = mixedTable(600);
    const VectorLines::Parts p{",", "", "", "\n", ",E", LabelPosition::None, 0};
    const std::string all = expectedLines(t, p, 0, 600);
    VectorLines lines(t, p, 256);
    const int stopped = lines.put(0, 600, 5000);
    ASSERT_GT(stopped, 0);
    ASSERT_LT(stopped, 600);
    EXPECT_EQ(std::string(lines.bytes()), expectedLines(t, p, 0, stopped));
    EXPECT_LE(lines.bytes().size(), 5000u);
    EXPECT_GT(expectedLines(t, p, 0, stopped + 1).size(), 5000u);
    lines.clear();
    EXPECT_EQ(lines.put(10, 20, 3), 10);
    EXPECT_TRUE(lines.bytes().empty());
}

}  // namespace
