#pragma once
// GenericReader: files without an info line that names their layout. It finds the data lines, the
// separator and the number of columns by itself, then fills a new table in a second pass over the file
// (the lines are counted first, never held).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"
#include "io/GenericLines.h"
#include "io/LineReader.h"
#include "io/PartRead.h"
#include "io/RaggedLines.h"
#include "io/RowBlocks.h"
#include "io/TableBlocks.h"

class GenericReader {
  public:
    // format: the reader's copy of the table's format; its marks may change while the columns are found.
    // separatorNamed: the file's info line named the separator (format's), which is then taken as it is.
    // With blocks, the table is handed over a block of rows at a time (table holds each while it is filled).
    GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                  std::atomic<int>& progressPos, std::atomic<int>& progressMax, bool separatorNamed = false,
                  const TableBlocks* blocks = nullptr, WorkerPool* pool = nullptr);
    // Reads the table; what the user should know about the file (Windows-1250 texts, naming fileName) goes
    // to warnings: lines of other lengths than the first, data left unread after the fourth empty line.
    void read(std::string_view fileName, std::vector<std::string>& warnings);

  private:
    // Calls f(line, number) for every data line (numbered from 1 among all lines): empty, comment and end
    // lines are passed over; the line after an end line or the fourth empty line ends the data. Returns the
    // number of data lines.
    std::int64_t forEachDataLine(const std::function<void(std::string_view, std::int64_t)>& f);
    // After the fourth empty line: the data lines left in the file.
    std::int64_t dataLinesLeft();
    // Calls f(field) for the fields of a data line, cols_ of them: an empty field reads "BAD", a missing
    // one the table's missing mark; a line of fewer or more fields is counted in ragged_.
    template <typename F>
    void forEachCell(std::string_view line, std::int64_t number, F&& f);
    // As forEachDataLine counts them, the data lines counted in ranges of the file on the pool (the first
    // one learnt from); where parts may begin goes to starts. -1: the lines are to be counted one by one
    // (the data end at the fourth empty line, which the user is told about, or before any data line).
    std::int64_t countInRanges(PartStarts& starts);
    // The rows of a whole table read in parts on the pool (the table made, its cells never assigned).
    void readParts(const std::vector<PartStart>& parts);

    // A table of rows rows, as the read makes it.
    std::unique_ptr<mDane> newTable(int rows) const;
    // The table that holds count rows from row first on, and the place of first in it: the whole table, or
    // the block for them (the block before is handed over when they do not fit in it).
    mDane& rowsAt(int first, int count, std::size_t& at);
    void handBlock();

    LineReader& lines_;
    mFormat& format_;
    std::unique_ptr<mDane>& table_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    GenericLines rules_;
    int cols_ = 0;
    std::string missing_;  // the new table's missing mark
    RaggedLines ragged_{0};
    std::int64_t stoppedAt_ = 0;            // the fourth empty line, when it ended the data
    std::unique_ptr<RowBlocks> rowBlocks_;  // the fill of the table, a block of rows at a time
    const TableBlocks* blocks_;
    WorkerPool* pool_;
    int rows_ = 0;        // of the whole table
    int tableFirst_ = 0;  // the first row of the table being filled (0 for the whole table)
    int tableRows_ = 0;   // its rows
};
