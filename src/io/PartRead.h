#pragma once
// PartRead: the data rows of a file read in parts beside each other on a pool. A reader's first pass
// notes where parts begin (the line of every so many data rows: its byte offset and the lines before it);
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

class PartStarts {
  public:
    // A part every rowsPerPart data rows; none are noted unless wanted.
    PartStarts(bool wanted, int rowsPerPart) : wanted_(wanted), step_(rowsPerPart < 1 ? 1 : rowsPerPart) {}
    // Data row `row` (counted from 0, in order) stands on the line that begins at offset, after
    // linesBefore lines.
    void dataRow(int row, std::int64_t offset, std::int64_t linesBefore) {
        if (wanted_ && row % step_ == 0) starts_.push_back({offset, linesBefore, row});
    }
    const std::vector<PartStart>& starts() const { return starts_; }
    bool wanted() const { return wanted_; }

  private:
    bool wanted_;
    int step_;
    std::vector<PartStart> starts_;
};

// How many rows make a part: a few parts for each thread, none smaller than a block of a reader.
int rowsPerPart(std::int64_t rows, unsigned threads);

// Part p of the file: readPart(p, lines, rows, into) reads `rows` data rows from lines (set at the
// part's start, after starts[p].linesBefore lines) into `into` (rows 0 .. rows - 1 of the part's own
// table). Parts run on the pool; readPart is called from several threads at once, with parts of its own.
using ReadPart = std::function<void(std::size_t part, LineReader& lines, int rows, RowBlocks& into)>;

// The columns (cols of them, rows rows each) of the whole file read in parts.
std::vector<Column> readInParts(const std::string& fileName, const std::vector<PartStart>& starts, int rows,
                                int cols, WorkerPool& pool, const ReadPart& readPart);
