#pragma once
// VectorLines: the vector lines of a table put together in one buffer, a block of rows at a time and
// column by column: the length of every line is known first, so each cell's text goes straight to its
// place in its line. A column of few short texts hands each cell over as one 16-byte copy of its text and
// the separator, a column of numbers writes its numbers' digits in place, any other column copies its
// texts as it looks them up (quoted first, in a column whose cells the file's layout quotes).
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"

class CellQuoting;

class VectorLines {
  public:
    // The pieces of a line besides its cells.
    struct Parts {
        std::string_view separator, start, stop, vectorEnd, labelBase;
        LabelPosition labelPos;
        int firstRow;  // the number in the file of the table's first row, for the labels
    };
    // quoting: how the cells of a CSV or ARFF file are quoted (none: as they stand).
    VectorLines(const mDane& table, const Parts& parts, std::size_t blockRows,
                const CellQuoting* quoting = nullptr);

    // Appends the lines of rows first .. last - 1 while the buffer stays within limit bytes; returns the
    // first row not put (a row whose line alone passes limit is never put).
    int put(int first, int last, std::size_t limit);
    std::string_view bytes() const { return std::string_view(buffer_.data(), used_); }
    void clear() { used_ = 0; }

  private:
    // How a column's cells are handed over.
    enum class Kind : unsigned char { Chunks, Numbers, Texts, Quoted };
    static constexpr std::size_t kChunk = 16;
    struct Chunk {
        char bytes[kChunk];  // the text and the separator after it
        std::uint32_t length;
    };
    struct Plan {
        Kind kind;
        std::vector<Chunk> chunks;  // by id; the last one for a cell never assigned
    };
    void planColumns();
    // The cells of block rows first .. first + n - 1 gathered, and each line's length.
    void gather(std::size_t first, std::size_t n);
    void place(std::size_t first, std::size_t rows);
    std::size_t labelLength(std::size_t row) const;
    char* putLabel(char* at, std::size_t row) const;

    const mDane& table_;
    Parts parts_;
    const CellQuoting* quoting_;
    std::size_t width_, stride_, blockRows_;
    std::vector<Plan> plans_;
    std::vector<std::uint32_t> ids_;       // Chunks and Numbers: ids or number cells, stride a column
    std::vector<std::string_view> texts_;  // Texts and Quoted: stride a column
    std::vector<char> numberTexts_;        // Quoted: the texts of numbers, before they are quoted
    std::deque<std::string> quoted_;       // the block's quoted cells (a deque: the texts never move)
    std::vector<std::size_t> lineBytes_;   // of each row of the block
    std::vector<char*> at_;                // where each row's next byte goes
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};
