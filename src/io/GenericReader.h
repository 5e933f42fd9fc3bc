#pragma once
// GenericReader: files without an info line that names their layout. It finds the line end, the data
// lines, the separator and the number of columns by itself, then fills a new table in a second pass
// over the file (the lines are counted first, never held).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"
#include "io/LineReader.h"

class GenericReader {
  public:
    // format: the reader's copy of the table's format; its marks may change while the columns are found.
    GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                  std::atomic<int>& progressPos, std::atomic<int>& progressMax);
    void read();

  private:
    void detectLineEnd();
    // Calls f for every data line: empty, comment and end lines are passed over; the line after an end
    // line or the fourth empty line ends the data. Returns the number of data lines.
    std::int64_t forEachDataLine(const std::function<void(std::string_view)>& f);
    void detectSeparator(std::string_view first);
    int countColumns(std::string_view first);
    // The vector part of a data line: after the start mark, or after a leading label, up to the stop mark
    // or the first "Etykieta".
    std::string_view vectorText(std::string_view line) const;
    // The table is filled a block of rows at a time, column by column.
    static constexpr int kBlockRows = 2048;
    void gatherRow(std::string_view line);
    void storeBlock(int first);

    LineReader& lines_;
    mFormat& format_;
    std::unique_ptr<mDane>& table_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    char delimiter_ = '\n';
    int skip_ = 1;
    std::string separator_;
    std::size_t separatorCount_ = 0;
    int passes_ = 0;
    int cols_ = 0;
    std::string scratch_;
    std::string blockChars_;                  // the texts of the gathered fields, one after another
    std::vector<std::uint32_t> blockStarts_;  // where each field starts, row by row
    std::vector<std::string_view> views_;     // one column of the block
};
