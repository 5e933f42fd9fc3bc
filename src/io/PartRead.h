#pragma once
// PartRead: the data rows of a file read in parts beside each other on a pool. A reader's first pass
// notes where parts begin (the line of every so many data rows: its byte offset and the lines before it),
// a large file's lines counted in ranges on the pool too (countLines);
// each part is then read from there, by a LineReader of its own, into a table of its own rows; and each
// column of the whole table is joined from the parts' columns, in order (Column::joined), so that the
// texts, their storage and the order in which they first occur are those of a read in one piece.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Column.h"
#include "io/LineReader.h"
#include "io/RowBlocks.h"

class WorkerPool;

// Where a part begins: the byte offset of its first data row's line, the lines of the file before that
// line, and the row's number.
struct PartStart {
    std::int64_t offset;
    std::int64_t linesBefore;
    int row;
};

// The places where parts may begin, noted by a first pass: every kStep data rows. Nothing is noted
// unless wanted.
class PartStarts {
  public:
    static constexpr int kStep = 8192;
    explicit PartStarts(bool wanted, int step = kStep) : wanted_(wanted), step_(step < 1 ? 1 : step) {}
    // Data row `row` (counted from 0, in order) stands on the line that begins at offset, after
    // linesBefore lines of the file.
    void dataRow(int row, std::int64_t offset, std::int64_t linesBefore) {
        if (wanted_ && row % step_ == 0) starts_.push_back({offset, linesBefore, row});
    }
    const std::vector<PartStart>& starts() const { return starts_; }
    bool wanted() const { return wanted_; }
    // The starts a count of the lines found (for rows from this one's next on), as if noted one by one.
    void add(const std::vector<PartStart>& more) { starts_.insert(starts_.end(), more.begin(), more.end()); }
    // The starts of the parts of a file of rows data rows read by threads threads: a few parts for each
    // thread, none smaller than a step; empty when the file is not worth reading in parts.
    std::vector<PartStart> parts(std::int64_t rows, unsigned threads) const;

  private:
    bool wanted_;
    int step_;
    std::vector<PartStart> starts_;
};

// Part p of the file: readPart(p, lines, rows, into) reads `rows` data rows from lines (set at the
// part's start, after starts[p].linesBefore lines) into `into` (rows 0 .. rows - 1 of the part's own
// table). Parts run on the pool; readPart is called from several threads at once, with parts of its own.
using ReadPart = std::function<void(std::size_t part, LineReader& lines, int rows, RowBlocks& into)>;

// The columns (cols of them, rows rows each) of the whole file read in parts.
std::vector<Column> readInParts(const std::string& fileName, const std::vector<PartStart>& starts, int rows,
                                int cols, WorkerPool& pool, const ReadPart& readPart);

// What a line is to a reader's first pass: a data line, a line passed over, an empty line (the fourth
// empty line of a file ends its data), or a line that ends the data after it.
enum class LineVerdict { Data, Skip, Empty, End };

// The data lines of a file from a line on, counted as a first pass counts them one by one.
struct LineCount {
    std::int64_t data = 0;          // data lines up to where the data end
    std::vector<PartStart> starts;  // every PartStarts::kStep rows, numbered on from the first row
    bool quoted = false;          // a line held a double quote (asked to watch for them): nothing else holds
    bool endedByEmpties = false;  // the data end at the fourth empty line
    std::int64_t endLine = 0;     // that line's number among the file's lines (from 1)
};

// Counts the lines of the file from the line at `offset` on (after linesBefore lines, firstRow data rows
// and emptiesBefore empty lines), in ranges of the file on the pool, with the verdicts of verdict(line)
// (called from several threads at once). With watchQuotes, a range that holds a double quote makes the
// whole count void (quoted): a quoted field may run over a line end, which only a count from the top can
// follow.
LineCount countLines(const std::string& fileName, std::int64_t offset, std::int64_t linesBefore, int firstRow,
                     int emptiesBefore, WorkerPool& pool,
                     const std::function<LineVerdict(std::string_view)>& verdict, bool watchQuotes);
