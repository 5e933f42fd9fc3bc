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

class GenericReader {
  public:
    // format: the reader's copy of the table's format; its marks may change while the columns are found.
    GenericReader(LineReader& lines, mFormat& format, std::unique_ptr<mDane>& table,
                  std::atomic<int>& progressPos, std::atomic<int>& progressMax);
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
    void forEachCell(std::string_view line, F&& f);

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
};
