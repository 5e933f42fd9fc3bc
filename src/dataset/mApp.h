#pragma once
// mApp: the dataset of one document: its table, file name and continuous-attribute flags, the progress
// counters of the running operation, and the transformation engine's work tables.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/mDane.h"

struct WorkTables;  // the engine's work tables (dataset/WorkTables.h)
struct OccurrenceMatrix;
struct ColumnCounts;
class SymbolRow;

using Flags = std::vector<unsigned char>;  // one byte per column: 1 continuous, 0 symbolic

class mApp {
  public:
    explicit mApp(std::string fileName);
    // A deep copy of the table and the flags; the work tables are not copied, the counters start at 0.
    mApp(const mApp& other);
    mApp& operator=(const mApp&) = delete;
    virtual ~mApp();

    // Reads the file into a new table and takes the continuous flags from its first line.
    void load(const std::string& fileName);
    // Writes the table (and, for C4.5, the ".names" file beside it).
    void save(const std::string& fileName);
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

    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string name) { fileName_ = std::move(name); }

    // ---- transformation engine (dataset/TransformEngine.cpp and the files beside it) ----
    int countDistinct(int col) const;
    // Type-1: numbers the class column, then mode 0 first letter, 1 per column, 2 global, 3 binary, other
    // random. Nothing happens without cells. Throws TextMessage.
    void transformType1(int mode, int start);
    // Type-2: procedure 0 vectors, 1 single from the occurrence matrix, other single counted directly.
    void transformType2(int procedure, bool firstWay);
    // Replaces the class labels (column -1: classCol) by 1, 2, ... in order of first occurrence; with
    // handed-over tables the training document's numbers. The missing mark takes a number, keeps its cells.
    void numberClassColumn(int column = -1);
    // (number of classes, multiplier x T + 1), T the sum over all columns of their distinct values.
    std::pair<int, int> summarizeSymbols(int multiplier) const;
    // Gathers the distinct values of column c into row (new ones numbered counter, counter + 1, ...);
    // returns the row's slot of each code of the column.
    std::vector<int> collectSymbols(SymbolRow& row, int c, int& counter) const;
    // The same from the column's codes, already at hand.
    std::vector<int> collectSymbols(SymbolRow& row, const ColumnCodes& cc, int& counter) const;
    void allocateTables(int rowCount);  // fresh tables with rowCount per-column rows
    void freeTables() { tables.reset(); }
    void buildColumnTables();                    // per-column tables with counts, position = slot
    void buildOccurrenceMatrix(int multiplier);  // into tables->matrix; appends the dump when logging
    // The same, handing each column c but the class column to counted(matrix, c, c's counts, the pair
    // number of each row) once it is counted, before the next column is. Without keepColumns the matrix
    // keeps no column's counts: each column is counted in the storage of the one before.
    using CountedColumn =
        std::function<void(const OccurrenceMatrix&, int, const ColumnCounts&, const CodeVector&)>;
    void buildOccurrenceMatrix(int multiplier, const CountedColumn& counted, bool keepColumns);
    void buildVectorTables(bool firstWay);  // into tables->vectors; writes the dump when logging
    // New table of rows x cols random letters (values per column capped at 26), class in the last column.
    void generateRandomData(int rows, int cols, int values, bool randomCount);
    static void seedRandom();
    static int randomBelow(int n);
    // n pairwise different multiples of 0.001 (a finer grid when n passes 1000), in random order.
    static std::vector<float> randomValuePool(int n);
    // The same values handed out one at a time (at most n of them), seeded from the clock. They are drawn
    // a run at a time, and the candidates of a run are drawn before they are looked up in the large set of
    // taken values, so that the lookups overlap.
    class RandomValues {
      public:
        explicit RandomValues(int n);
        float next();

      private:
        void draw();

        long long grid_ = 1000;
        double step_ = 0.001;
        std::size_t left_;                  // values not drawn yet
        std::vector<std::uint64_t> taken_;  // a bit per multiple of the grid
        std::vector<float> run_;
        std::size_t handed_ = 0;  // of run_
        std::mt19937_64 engine_;
    };

    // ---- editing operations (dataset/Editing.cpp) ----
    // Whole-cell replacement of what by with in one column (a bad index means the first) or in all columns;
    // nothing happens without a table.
    void replaceText(const mString& what, const mString& with, bool oneColumn, int col);
    // Parses clipboard text (cells ended by a TAB or by the end of their line, lines ended by CR LF, or by LF
    // when the text has no CR LF; the last line needs no line end) into a block and inserts it before row or column index, along the block's longer side.
    // The continuous flags and the class column stay as they are.
    void pasteText(std::string_view text, bool asRows, int index);
    // Deletes the columns or rows first..last (1-based, either order, clamped to the table); the flags of
    // deleted columns go with them. Deleting every row deletes nothing.
    void deleteRange(int first, int last, bool columns);
    // The clipboard text of Copy for the columns or rows first..last (1-based, either order, clamped to the
    // table): one line per table row, or per copied row; each cell followed by a TAB; CR LF between lines.
    std::string copyText(int first, int last, bool columns) const;
    // Moves column from to position to (0-based) with its continuous flag; the class column index stays.
    void moveColumn(int from, int to);

    // Progress of the running load, save or transformation: units handled and units in all (0: unknown).
    std::atomic<int> progressPos{0};
    std::atomic<int> progressMax{0};

    // Engine state: work tables (shared so that a training document can hand them to its test document).
    std::shared_ptr<WorkTables> tables;
    unsigned char matrixOk = 0;
    unsigned char logToFiles = 0;
    unsigned char keepTables = 0;
    unsigned char buildTables = 1;

  private:
    void shiftForNewColumns(int at, int count);

  protected:
    std::unique_ptr<mDane> table_;
    std::optional<Flags> continuous_;
    std::string fileName_;
};
