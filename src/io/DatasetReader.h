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
#include "io/ReadOptions.h"
#include "io/TableBlocks.h"

class MarkLines;

class DatasetReader {
  public:
    // Opens the file and checks it (missing, zero length). The caller's table is kept until a new
    // one is built; from then on `table` holds the new table.
    DatasetReader(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress,
                  const ReadOptions& options = {});
    // An ARFF file (its name ends in ".arff", its first line says "@relation", or the user says so) goes
    // to the ARFF reader, a CSV file (its name ends in ".csv" and its first line is no info line of a
    // layout, or the user says so) to the CSV reader, every other file as the info line says.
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
    // After read(): the file began with a UTF-8 byte-order mark.
    bool byteOrderMark() const { return lines_.byteOrderMark(); }
    // After read(): the flags of an ARFF file's attribute types.
    const std::optional<Flags>& arffFlags() const { return arffFlags_; }

  private:
    bool readsAsArff();
    bool readsAsCsv() const;
    void handWhole(const TableBlocks& blocks);
    // The names line of a named table's file ("//names=" and the names as a CSV record, after the info
    // line or at the top of a file without one): the names of the table read, when they fit its columns.
    void readNamesLine();
    void readLayout();  // the mark readers or the generic reader, as the info line says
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
    ReadOptions options_;
    std::optional<Flags> arffFlags_;
    bool firstLineIsComment_ = false;  // the first line begins with "//" or "#"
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
