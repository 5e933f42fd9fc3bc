#pragma once
// DatasetReader: reads a dataset file into a new table. It looks at the first line for an info line,
// then runs the mark reader (start and stop marks), the stop-mark reader (a "FSM" info line) or the
// generic reader (everything else, which finds the separator and the columns by itself).
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Progress.h"
#include "core/mDane.h"
#include "io/LineReader.h"

class DatasetReader {
  public:
    // Opens the file and checks it (missing, zero length). The caller's table is kept until a new
    // one is built; from then on `table` holds the new table.
    DatasetReader(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress);
    void read();

    // What the first line announced: KNN, FSM, an INF line (User), or none.
    std::optional<FormatType> detectedType() const { return detectedType_; }

  private:
    void detectFormat();
    void detectInf(std::string_view line);
    void readInfoNumbers(std::string_view text);

    // Destroys the caller's table and installs a new one of rows x cols without cell texts.
    void newTable(int rows, int cols);
    // Carriage return (skip 2) when one is among the last four characters of the first line; leaves the
    // position after the info line.
    void detectMarkLineEnd();
    void markReader();
    void scanMarkedVectors(std::string_view line);
    void stopMarkReader();
    void scanStopMarkedVectors(std::string_view line);
    // The fields of a vector text (the separator appended), skipping empty ones and "BAD", into the
    // current row; the row counter and the progress grow by one.
    void storeVector(std::string_view vector, bool normalized);
    void storeField(int col, std::string_view field);

    std::string fileName_;
    std::unique_ptr<mDane>& table_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    LineReader lines_;
    mFormat format_;
    std::optional<FormatType> detectedType_;
    int rows_ = 0;
    int cols_ = 0;
    char delimiter_ = '\n';
    int skip_ = 1;
    int row_ = 0;
    std::string scratch_;
};
