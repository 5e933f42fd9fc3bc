#pragma once
// DatasetWriter: writes a table as a dataset file in its format (info line, header lines, vectors with
// marks and labels, end mark) and, for C4.5, the ".names" file beside it, into a batch of files that
// replace their targets together.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "core/Progress.h"
#include "core/mDane.h"
#include "io/CellQuoting.h"

class FileBatch;
class StagedFile;
class VectorLines;
class WorkerPool;

class DatasetWriter {
  public:
    // pool: where the lines are put together, in pieces written in order (none: on this thread).
    DatasetWriter(const std::string& fileName, const mDane& table, Progress& progress,
                  const Flags* continuous, const std::vector<int>* valueCounts, WorkerPool* pool = nullptr);
    // Stages the ".names" file (for C4.5) and the data file in the batch. A CSV file gets a header row of
    // names when the table is named, an ARFF file its header (ArffHeader.h); a KNN, FSM or user-defined
    // file of a named table carries the names in a comment line (namesLine).
    void write(FileBatch& batch);
    // The file begins with a UTF-8 byte-order mark (not an ARFF file, which Weka would misread).
    void setByteOrderMark(bool on) { byteOrderMark_ = on; }
    // The names line: the comment mark, "names=" and the names as one CSV record.
    static std::string namesLine(const mDane& table, std::string_view comment);

    // A file written a block of rows at a time (DatasetStreamWriter): this writer's table is the block
    // whose first row is firstRow of the fileRows rows of the whole file.
    void setPart(int fileRows, int firstRow) { fileRows_ = fileRows, firstRow_ = firstRow; }
    // The parts of the data file in their order: what the file begins with (the header, or the info line a
    // headerless file needs, as the read-back check tells), the vectors, and the end mark.
    void writeStart(StagedFile& out, bool infoLineNeeded);
    void writeRows(StagedFile& out);
    void writeEnd(StagedFile& out) const {
        if (table_.option.writeHeader) writeFooter(out);
    }
    // Stages the ".names" file when the format is C4.5 and the name is not a test file's (a stream has no
    // place for it beside itself: the user is told instead).
    void writeNamesFile(FileBatch& batch);

    // The info line without its line end.
    std::string infoLine() const;
    // The names line this writer writes (without its line end), or empty.
    std::string namesLineText();
    // A CSV or ARFF file: cells quoted where they need it, no marks, no info line.
    bool quotedLayout() const {
        return table_.option.formatType == FormatType::Csv || table_.option.formatType == FormatType::Arff;
    }
    // What the user is told about the file written (Windows-1250 texts): the cell that will not read back the
    // same when the save was forced (unforced, the save is refused with SaveRefused before anything is
    // written), a ".names" file that has no place beside a stream.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // The name of the ".names" file, or empty when the data file is a test file (".tes" in its name).
    static std::string namesFileName(const std::string& fileName);

  private:
    // The lines are put together a block of rows at a time (VectorLines), at most kBlockRows rows and
    // kBlockCells cells. Pieces of whole blocks, about kPieceCells cells, are put together each in a buffer
    // of its own (on the pool, when there is one) and written in order; a piece whose lines pass kLongLine
    // bytes writes the rest of its lines in its turn, a buffer of kLongLine bytes at a time. A table wider
    // than a block, and a line longer than kLongLine, are written straight from the cells, a piece at a
    // time.
    static constexpr int kBlockRows = 256;
    static constexpr std::size_t kBlockCells = std::size_t(1) << 16;
    static constexpr std::size_t kPieceCells = std::size_t(1) << 16;
    static constexpr std::size_t kLongLine = std::size_t(1) << 20;

    // The pieces of one vector line, in order.
    struct LineParts {
        std::string_view separator, start, stop, vectorEnd, labelBase;
        LabelPosition labelPos;
        int firstRow;  // the number in the file of the table's first row, for the labels
    };
    // The vector lines of a CSV or ARFF file: no marks, no labels, cells quoted where they need it.
    void writeQuotedVectors(StagedFile& out);
    char csvSeparator() const;  // the format's when it is ";" or a tab, else ","
    void writeCsvStart(StagedFile& out);
    void writeArffStart(StagedFile& out);
    void writeVectorsWith(StagedFile& out, const LineParts& parts);
    template <typename Cell, typename Put>
    static Put putLine(const LineParts& parts, int row, std::size_t width, Cell cell, Put put,
                       std::string& label);
    // The lines of rows first .. last - 1 to the file, a buffer at a time (lines is that buffer, empty), a
    // long line from the cells.
    void writeRowRange(StagedFile& out, const LineParts& parts, int first, int last,
                       VectorLines& lines) const;
    // A long line, straight from the cells.
    void writeLongLine(StagedFile& out, const LineParts& parts, int row, std::string& label) const;
    void writeWideVectors(StagedFile& out, const LineParts& parts);

    void writeNames(StagedFile& out) const;
    std::string classLine() const;
    // A column without flags holding a text that is not a number is declared discrete.
    bool holdsWords(int col) const;
    void writeHeader(StagedFile& out) const;
    // The names line of a named table (with its line end) in namesLine_, or a warning that it cannot be.
    void prepareNamesLine();
    // A headerless file's names line: after the info line when it has one, else at the top.
    void writeHeaderlessNames(StagedFile& out) const;
    void writeVectors(StagedFile& out);
    void writeFooter(StagedFile& out) const;
    std::string lineEnd() const;
    bool continuousColumn(int col) const;

    const std::string& fileName_;
    const mDane& table_;
    const mFormat& format_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    const Flags* continuous_;
    const std::vector<int>* valueCounts_;
    WorkerPool* pool_;
    CellQuoting quoting_;
    bool byteOrderMark_ = false;
    std::string namesLine_;
    bool namesPrepared_ = false;
    std::vector<std::string> warnings_;
    int fileRows_ = -1;  // the rows the info line announces; -1: the table's
    int firstRow_ = 0;   // the number of the table's first row in the file, for the labels
};

// The value counts the C4.5 writer needs: the class column's, and every symbolic column's when flags exist
// (0 for the others).
std::vector<int> namesValueCounts(const mDane& table, const Flags* continuous);
