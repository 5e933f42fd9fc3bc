#pragma once
// DatasetWriter: writes a table as a dataset file in its format (info line, header lines, vectors with
// marks and labels, end mark) and, for C4.5, the ".names" file beside it. Both files are written into
// temporary files first and replace the targets only when both were written.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "core/mDane.h"

class AtomicFile;

class DatasetWriter {
  public:
    using Flags = std::vector<unsigned char>;

    DatasetWriter(const std::string& fileName, const mDane& table, std::atomic<int>& progressPos,
                  std::atomic<int>& progressMax, const Flags* continuous,
                  const std::vector<int>* valueCounts);
    void write();

    // The info line without its line end.
    std::string infoLine() const;
    // The name of the ".names" file, or empty when the data file is a test file (".tes" in its name).
    static std::string namesFileName(const std::string& fileName);

  private:
    static constexpr int kBlockRows = 1024;
    struct ColumnBlock {
        std::string chars;
        std::vector<std::size_t> ends;  // one past each text
        void gather(const Column& column, int first, int last);
        std::string_view text(std::size_t k) const;
    };

    void writeNames(AtomicFile& out) const;
    void writeHeader(AtomicFile& out) const;
    void writeVectors(AtomicFile& out);
    void writeFooter(AtomicFile& out) const;
    std::string lineEnd() const;
    bool continuousColumn(int col) const;

    const std::string& fileName_;
    const mDane& table_;
    const mFormat& format_;
    std::atomic<int>& progressPos_;
    std::atomic<int>& progressMax_;
    const Flags* continuous_;
    const std::vector<int>* valueCounts_;
};
