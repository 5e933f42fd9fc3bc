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
#include "io/LineReader.h"
#include "io/PartRead.h"
#include "io/RowBlocks.h"
#include "io/TableBlocks.h"

class WorkerPool;

class GenericReader {
  public:
    // format: the reader's copy of the table's format; its marks may change while the columns are found.
    // With blocks, the table is handed over a block of rows at a time (table holds each while it is filled).
    GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                  std::atomic<int>& progressPos, std::atomic<int>& progressMax,
                  const TableBlocks* blocks = nullptr, WorkerPool* pool = nullptr);
    void read();

  private:
    // Calls f for every data line: empty, comment and end lines are passed over; the line after an end
    // line or the fourth empty line ends the data. Returns the number of data lines.
    std::int64_t forEachDataLine(const std::function<void(std::string_view)>& f);
    void detectSeparator(std::string_view first);
    // The marks follow the first data line (a line without the start mark clears them); the columns are
    // its fields.
    int countColumns(std::string_view first, bool haveLine);
    // The vector part of a data line: after the start mark, or after a leading label, up to the stop mark
    // or the first "Etykieta".
    std::string_view vectorText(std::string_view line) const;
    // Calls f(field) for the fields of a data line, cols_ of them: an empty field reads "BAD", a missing
    // one "Brak danych".
    template <typename F>
    void forEachCell(std::string_view line, F&& f) {
        forEachCell(line, scratch_, f);
    }
    // The same with a scratch text of the caller's (a part read beside others).
    template <typename F>
    void forEachCell(std::string_view line, std::string& scratch, F&& f) const;
    // The data lines counted in ranges on the pool, the first one setting the separator and the columns.
    std::int64_t countInRanges(PartStarts& starts, bool& haveFirst);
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
    std::string separator_;
    std::size_t separatorCount_ = 0;
    int passes_ = 0;
    int cols_ = 0;
    std::string scratch_;
    std::unique_ptr<RowBlocks> rowBlocks_;  // the fill of the table, a block of rows at a time
    const TableBlocks* blocks_;
    WorkerPool* pool_;
    int rows_ = 0;        // of the whole table
    int tableFirst_ = 0;  // the first row of the table being filled (0 for the whole table)
    int tableRows_ = 0;   // its rows
};
