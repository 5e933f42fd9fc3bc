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

class FileBatch;
class StagedFile;

class DatasetWriter {
  public:
    DatasetWriter(const std::string& fileName, const mDane& table, Progress& progress,
                  const Flags* continuous, const std::vector<int>* valueCounts);
    // Stages the ".names" file (for C4.5) and the data file in the batch.
    void write(FileBatch& batch);

    // The info line without its line end.
    std::string infoLine() const;
    // The name of the ".names" file, or empty when the data file is a test file (".tes" in its name).
    static std::string namesFileName(const std::string& fileName);

  private:
    // The lines are written a block of rows at a time; kStride (not a power of two) spaces the columns
    // of a block in memory so that they do not compete for the same cache sets.
    static constexpr int kBlockRows = 256;
    static constexpr std::size_t kStride = kBlockRows + 8;

    void writeNames(StagedFile& out) const;
    void writeHeader(StagedFile& out) const;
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
    std::vector<char> lineBuffer_;
};
