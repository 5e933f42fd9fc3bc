#pragma once
// DatasetReader: reads a dataset file into a new table. It looks at the first line for an info line,
// then runs the mark reader (start and stop marks), the stop-mark reader (a "FSM" info line) or the
// generic reader (everything else, which finds the separator and the columns by itself).
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Progress.h"
#include "core/mDane.h"
#include "io/InfoLine.h"
#include "io/LineReader.h"
#include "io/RaggedLines.h"
#include "io/TableBlocks.h"

class MarkLines;

class DatasetReader {
  public:
    // Opens the file and checks it (missing, zero length). The caller's table is kept until a new
    // one is built; from then on `table` holds the new table.
    DatasetReader(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress);
    void read();
    // Reads the file as read() does, handing the table over a block of rows at a time; `table` holds each
    // block while it is filled. A file whose vectors decide the table's width (the mark readers) is read
    // twice: first for the width and the vectors, then for the cells.
    void readBlocks(const TableBlocks& blocks);

    // What the first line announced: KNN, FSM, an INF line (User), or none.
    std::optional<FormatType> detectedType() const { return detectedType_; }
    // After read(): the continuous flags of the first line ("Continous={" after its first character), one
    // for each of cols columns, or none.
    std::optional<std::vector<unsigned char>> readContinuous(int cols);
    // What the user should know about the file read (Windows-1250 texts): a file that holds fewer vectors
    // than its info line announces, vectors of other lengths than the table's width (padded with the
    // missing mark, or cut), data left unread after the fourth empty line of a file without a header.
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    // What a pass over the vectors does with them: fills the table, only measures it, or fills blocks.
    enum class Pass { Whole, Measure, Blocks };

    void detectFormat();
    void runMarkReader(VectorReader reader);
    // The next block of the table, for the vector numbered row; hands over the one before.
    void nextBlock(int row);
    // Hands over the rows from the block's first up to end.
    void handBlock(int end);

    // The mark readers' table follows the vectors read, not the announced counts: it is made at the first
    // field with room for a few rows (no more than the file can hold), grows as vectors arrive, and ends
    // with the rows read; its columns are the fields of its widest vector. Fewer rows or columns than
    // announced give a warning.
    void reserveCell(int row, int col);
    void finishTable();
    // Back to the start, past the info line (never a vector, whatever comment mark it begins with).
    void skipInfoLine();
    void markReader();
    void stopMarkReader();
    // The fields of a vector text, as the line's rules give them, into the current row; the row counter
    // and the progress grow by one.
    void storeVector(const MarkLines& rules, std::string_view vector, bool normalized);
    void storeField(int col, std::string_view field);
    void padShortVectors(std::string_view missing);

    std::string fileName_;
    std::unique_ptr<mDane>& table_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    LineReader lines_;
    mFormat format_;
    std::optional<FormatType> detectedType_;
    int rows_ = 0;
    int cols_ = 0;
    int row_ = 0;
    int capacity_ = 0;             // rows of the table made so far
    int width_ = 0;                // its columns: the most fields a vector had so far
    int smallestVector_ = 1;       // bytes of the shortest vector the layout allows
    std::int64_t lineNumber_ = 0;  // of the line being read, from 1
    RaggedLines ragged_{0};
    std::string scratch_;
    std::vector<std::string> warnings_;
    Pass pass_ = Pass::Whole;
    const TableBlocks* blocks_ = nullptr;
    int blockFirst_ = 0;      // the first row of the block being filled
    int tableRows_ = 0;       // the rows of the whole table, once measured
    bool padBlocks_ = false;  // the blocks hold cells of short vectors, to get the missing mark
};
