// Reading a file from any line on, and reading its rows in parts on a pool: where each line begins, the
// same lines from there on, and the same table as a read in one piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IoFixtures.h"
#include "core/WorkerPool.h"
#include "io/LineReader.h"
#include "io/PartRead.h"

namespace {

class PartRead : public FileTest {};

// Lines of every kind of line end (a carriage return alone too, and one at the end of a block), after a
// byte-order mark: each line read from its own start is the line read from the top, and so is the rest.
TEST_F(PartRead, EveryLineCanBeReadFromItsStart) {
    std::string bytes =
        "\xEF\xBB\xBF"
        "first\r\n";
    for (int i = 0; i < 30000; ++i) {
        bytes += "line" + std::to_string(i);
        bytes += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
        if (i == 20000) bytes += std::string(std::size_t(1) << 20, 'x') + "\r";  // past a block
    }
    writeBytes(path("lines.txt"), bytes);
    LineReader top(path("lines.txt"));
    std::vector<std::string> lines;
    std::vector<std::int64_t> starts;
    std::string_view line;
    while (top.next(line)) lines.emplace_back(line), starts.push_back(top.lineStart());
    ASSERT_EQ(lines.size(), 30002u);
    EXPECT_EQ(starts[0], 3);
    EXPECT_EQ(lines[0], "first");
    LineReader from(path("lines.txt"));
    for (const std::size_t k : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(3),
                                std::size_t(20001), std::size_t(20002), std::size_t(30001)}) {
        from.seek(starts[k]);
        for (std::size_t j = k; j < std::min(lines.size(), k + 5); ++j) {
            ASSERT_TRUE(from.next(line)) << k;
            ASSERT_EQ(line, lines[j]) << k << " " << j;
            ASSERT_EQ(from.lineStart(), starts[j]);
        }
    }
}

// A file of comma-separated rows read in parts on several threads gives the columns a read in one piece
// gives.
TEST_F(PartRead, PartsMakeTheTableOfOnePiece) {
    std::string bytes;
    const int rows = 40000;
    for (int r = 0; r < rows; ++r)
        bytes += "w" + std::to_string(r % 7) + "," + std::to_string(r * 13) + ".5,t" +
                 std::to_string(r * 7919 % 30011) + "\n";
    writeBytes(path("rows.csv"), bytes);
    auto fields = [](std::string_view line, auto put) {
        for (std::size_t from = 0;;) {
            const std::size_t at = line.find(',', from);
            put(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
            if (at == std::string_view::npos) break;
            from = at + 1;
        }
    };
    // In one piece.
    mDane whole(rows, 3);
    {
        LineReader lines(path("rows.csv"));
        RowBlocks into(whole);
        std::string_view line;
        for (int r = 0; lines.next(line); ++r) into.add(r, line.size(), [&](auto put) { fields(line, put); });
        into.finish();
    }
    for (unsigned threads : {1u, 3u}) {
        PartStarts starts(true, 4096);
        LineReader lines(path("rows.csv"));
        std::string_view line;
        for (int r = 0; lines.next(line); ++r) starts.dataRow(r, lines.lineStart(), r);
        ASSERT_EQ(starts.starts().size(), 10u);
        WorkerPool pool(threads);
        std::vector<Column> columns =
            readInParts(path("rows.csv"), starts.starts(), rows, 3, pool,
                        [&](std::size_t, LineReader& part, int count, RowBlocks& into) {
                            std::string_view l;
                            for (int r = 0; r < count && part.next(l); ++r)
                                into.add(r, l.size(), [&](auto put) { fields(l, put); });
                        });
        ASSERT_EQ(columns.size(), 3u);
        EXPECT_TRUE(columns[0].isDictionary());
        EXPECT_TRUE(columns[1].numeric());
        char room[decimal::kLongestText], other[decimal::kLongestText];
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < rows; ++r)
                ASSERT_EQ(columns[std::size_t(c)].text(std::size_t(r), room),
                          whole.column(c).text(std::size_t(r), other))
                    << threads << " " << c << " " << r;
    }
}

}  // namespace

namespace {

// A dataset file read with one thread and with four (in parts) gives the same table, flags and warnings.
void expectSameRead(const std::string& file) {
    mApp one(file), four(file);
    one.setThreads(1);
    four.setThreads(4);
    one.load(file);
    four.load(file);
    EXPECT_EQ(cellsOf(four), cellsOf(one)) << file;
    EXPECT_EQ(four.loadWarnings(), one.loadWarnings()) << file;
    EXPECT_EQ(four.getTable()->names(), one.getTable()->names()) << file;
    EXPECT_EQ(four.getTable()->format.separator.view(), one.getTable()->format.separator.view()) << file;
    EXPECT_EQ(four.getContinuous() != nullptr, one.getContinuous() != nullptr) << file;
}

class ReadInParts : public FileTest {};

// Files of many rows in the layouts read in parts: a CSV file with a header row, quoted fields over
// several lines, blank lines and records of other lengths (the first one far down); a file without a
// header with comment lines, empty lines and an end mark after the data.
TEST_F(ReadInParts, GivesTheTableOfOneThread) {
    std::string csv = "name,value,kind\r\n";
    for (int r = 0; r < 60000; ++r) {
        csv += "n" + std::to_string(r % 50) + "," + std::to_string(r * 3) + ".25,";
        csv += r % 9000 == 7 ? "\"two\r\nlines, \"\"quoted\"\"\"" : "k" + std::to_string(r % 3);
        if (r == 41000) csv += ",extra";
        if (r == 52000) csv.resize(csv.size() - 3);
        csv += "\r\n";
        if (r % 10007 == 0) csv += "\r\n";
    }
    writeBytes(path("many.csv"), csv);
    std::string plain = "# a comment\n";
    for (int r = 0; r < 50000; ++r) {
        plain += std::to_string(r % 97) + " v" + std::to_string(r % 11) + "  x" + std::to_string(r * 7 % 13) +
                 "\n";
        if (r % 7001 == 3) plain += "# between\n";
        if (r % 12000 == 5) plain += "\n";
    }
    plain += "%*\nleft over\n";
    writeBytes(path("many.data"), plain);
    // Lines of other lengths in several parts, and data after the fourth empty line.
    std::string stopped;
    for (int r = 0; r < 45000; ++r) {
        stopped += std::to_string(r) + ",a" + std::to_string(r % 5);
        stopped += r % 9001 == 17 ? "\n" : r % 15013 == 40 ? ",b,c\n" : ",k\n";
        if (r == 9 || r == 30000) stopped += "\n";
    }
    stopped += "\n\n1,2,3\n4,5,6\n";  // the third and the fourth empty line
    writeBytes(path("stopped.data"), stopped);
    for (const char* name : {"many.csv", "many.data", "stopped.data"}) expectSameRead(path(name));
    auto doc = load(path("many.csv"));
    EXPECT_EQ(doc->getTable()->rows(), 60000);
    EXPECT_EQ(doc->loadWarnings().size(), 1u);
    doc = load(path("stopped.data"));
    EXPECT_EQ(doc->getTable()->rows(), 45000);
    EXPECT_EQ(doc->loadWarnings().size(), 2u) << "the lines of other lengths, the data after the empty lines";
}

}  // namespace
