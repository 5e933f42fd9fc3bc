#pragma once
// mApp: the dataset of one document: its table, file name and continuous-attribute flags, the progress
// counters of the running operation (progressPos and progressMax, its Progress part, which the reader,
// the writer and the engine advance), and the transformation engine's work tables. The engine's operations
// are one-line calls into src/engine, which works on the context this object lends it.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Axis.h"
#include "core/Progress.h"
#include "core/TextEncoding.h"
#include "core/mDane.h"
#include "engine/EngineContext.h"
#include "engine/TransformEngine.h"
#include "io/ReadOptions.h"

class FileBatch;
struct WorkTables;

class mApp : public Progress {
  public:
    explicit mApp(std::string fileName);
    // A deep copy of the table and the flags; the work tables are not copied, the counters start at 0.
    mApp(const mApp& other);
    mApp& operator=(const mApp&) = delete;
    ~mApp();

    // Reads the file into a new table and takes the continuous flags from its first line (an ARFF file's
    // from its attribute types), and the file's encoding (told apart, or as options say).
    void load(const std::string& fileName, const ReadOptions& options = {});
    // What the last load has to tell the user (Windows-1250 texts, one a line, for the status bar or the
    // standard error): a file that holds fewer vectors than it announces, lines of other lengths, data left
    // after the fourth empty line. Empty when all went as announced.
    const std::vector<std::string>& loadWarnings() const { return loadWarnings_; }
    // Writes the table (and, for C4.5, the ".names" file beside it): both files or neither. Unless forced, a
    // table that would read back otherwise, or a read-only target, is refused with SaveRefused.
    void save(const std::string& fileName, bool force = false);
    // The same into a batch of files that the caller commits (saveDocuments).
    void stage(FileBatch& batch, const std::string& fileName);
    // What the last save had to tell the user before writing (Windows-1250 texts): cells that the file's
    // layout cannot carry, so that they would read back differently. Empty when the file reads back as is.
    const std::vector<std::string>& saveWarnings() const { return saveWarnings_; }
    // The value counts the C4.5 writer needs: the class column's, and every symbolic column's when flags
    // exist.
    std::vector<int> valueCounts() const;

    mDane* getTable() { return table_.get(); }
    const mDane* getTable() const { return table_.get(); }
    void setTable(std::unique_ptr<mDane> table) { table_ = std::move(table); }
    // Puts the given table in place of the dataset's and hands back the one it held.
    std::unique_ptr<mDane> exchangeTable(std::unique_ptr<mDane> table) {
        table_.swap(table);
        return table;
    }

    const Flags* getContinuous() const { return continuous_ ? &*continuous_ : nullptr; }
    void setContinuous(const Flags& flags);  // takes option.cols bytes (missing ones are 0)
    void clearContinuous() { continuous_.reset(); }

    mOption getOption() const { return table_->option; }
    void setOption(const mOption& option) { table_->option = option; }
    void setFormat(const mFormat& format) { table_->format = format; }
    std::array<mString, 8> getFormatTexts() const { return table_->format.toTexts(); }
    int classColumnNumber() const { return table_->option.classCol + 1; }
    void getDimensions(int& rows, int& cols) const { rows = table_->option.rows, cols = table_->option.cols; }
    int maxCellWidth() const;

    // The encoding of the document's bytes (cells, names, marks), as read or as converted to; its files
    // are written in it, headed by a byte-order mark when the file read had one (never in ARFF).
    TextEncoding encoding() const { return encoding_; }
    bool byteOrderMark() const { return byteOrderMark_; }
    // Takes the encoding as it is (the bytes stay; for a document whose bytes are of that encoding already).
    void setEncoding(TextEncoding encoding, bool byteOrderMark = false) {
        encoding_ = encoding, byteOrderMark_ = byteOrderMark;
    }
    // Converts every text of the document (cells, names, marks, missing mark, label prefix) to another
    // encoding. A text the target cannot hold is refused with a message naming its cell (or the name or
    // mark), and nothing changes.
    void convertEncoding(TextEncoding to);

    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string name) { fileName_ = std::move(name); }

    // How many threads the dataset's reading, writing, transformations and statistics share their work
    // among (the caller's thread included); 1, the default, runs everything on the calling thread. The
    // results are the same whatever the number.
    unsigned threads() const { return threads_; }
    void setThreads(unsigned threads) { threads_ = threads < 1 ? 1 : threads; }

    // ---- transformation engine (src/engine) ----
    // Type-1: numbers the class column, then replaces the values as the mode says. Nothing happens without
    // cells. Throws TextMessage.
    void transformType1(Type1Mode mode, int start);
    // Type-2: class probabilities of the values. Throws TextMessage.
    void transformType2(Type2Procedure procedure, bool firstWay);
    // The direct type-2 procedure on a block of a document's rows, with the counts of the whole document
    // (engine::transformType2Block).
    void transformType2Block(bool firstWay, const OccurrenceMatrix& documentCounts);
    // Replaces the class labels (column -1: classCol) by 1, 2, ... in order of first occurrence; with
    // handed-over tables the training document's numbers. The missing mark takes a number, keeps its cells.
    void numberClassColumn(int column = -1);
    int countDistinct(int col) const;
    // (number of classes, multiplier x T + 1), T the sum over all columns of their distinct values.
    std::pair<int, int> summarizeSymbols(int multiplier) const;
    void freeTables() { tables.reset(); }
    // New table of rows x cols random letters (values per column capped at 26), class in the last column.
    void generateRandomData(int rows, int cols, int values, bool randomCount);

    // ---- editing operations (dataset/Editing.cpp) ----
    // Whole-cell replacement of what by with in one column (a bad index means the first) or in all columns;
    // nothing happens without a table.
    void replaceText(const mString& what, const mString& with, bool oneColumn, int col);
    // Parses clipboard text (cells ended by a TAB or by the end of their line, lines ended by CR LF, or by LF
    // when the text has no CR LF; the last line needs no line end) into a block and inserts it as rows or
    // columns before row or column index. The continuous flags and the class column stay as they are.
    void pasteText(std::string_view text, Axis axis, int index);
    // Deletes the columns or rows first..last (1-based, either order, clamped to the table); the flags of
    // deleted columns go with them. Deleting every row deletes nothing.
    void deleteRange(int first, int last, Axis axis);
    // The clipboard text of Copy for the columns or rows first..last (1-based, either order, clamped to the
    // table): one line per table row, or per copied row; each cell followed by a TAB; CR LF between lines.
    std::string copyText(int first, int last, Axis axis) const;
    // Moves column from to position to (0-based) with its continuous flag; the class column index stays.
    void moveColumn(int from, int to);

    // Engine state: work tables (shared so that a training document can hand them to its test document).
    std::shared_ptr<WorkTables> tables;
    unsigned char matrixOk = 0;
    unsigned char logToFiles = 0;
    unsigned char keepTables = 0;
    unsigned char buildTables = 1;

  private:
    EngineContext engineContext(WorkerPool* pool = nullptr);
    void shiftForNewColumns(int at, int count);

    std::unique_ptr<mDane> table_;
    std::optional<Flags> continuous_;
    std::string fileName_;
    TextEncoding encoding_ = TextEncoding::Cp1250;
    bool byteOrderMark_ = false;
    std::vector<std::string> loadWarnings_;
    std::vector<std::string> saveWarnings_;
    unsigned threads_ = 1;
};
