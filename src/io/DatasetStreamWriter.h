#pragma once
// DatasetStreamWriter: writes a dataset file a block of rows at a time, in the bytes that DatasetWriter
// gives the whole table: the info line announces the rows of the whole file, the labels count on from
// block to block, and the ".names" file of a C4.5 training file is written from the texts of every block.
// Only the current block and, for the ".names" file, the distinct texts of the columns are held.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Progress.h"
#include "core/mDane.h"

class FileBatch;
class ReadBackCheck;
class StagedFile;

class DatasetStreamWriter {
  public:
    // The file (with its ".names" file) joins the batch; rows: how many rows the blocks will bring.
    DatasetStreamWriter(FileBatch& batch, std::string fileName, int rows, Progress& progress);
    ~DatasetStreamWriter();

    // The next block, its rows following those written; every block has the same format and options. The
    // first one writes the start of the file too.
    void write(const mDane& block, const Flags* continuous);
    // The end mark and the ".names" file.
    void finish();
    // What the user is told (Windows-1250 texts): the cell that will not read back the same when the save
    // was forced (unforced, SaveRefused), a ".names" file without a place.
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    void keepTexts(const mDane& block);
    void writeNames();

    FileBatch& batch_;
    std::string fileName_;
    int rows_;
    Progress& progress_;
    StagedFile* out_ = nullptr;
    int written_ = 0;
    std::unique_ptr<mDane> shape_;  // the format and options of the blocks, without cells
    std::optional<Flags> continuous_;
    bool names_ = false;  // a ".names" file is written
    // Per column, its distinct texts in order of first occurrence (for the ".names" file).
    std::vector<std::vector<std::string>> texts_;
    std::vector<std::unordered_set<std::string>> seen_;
    std::vector<unsigned char> unassigned_;  // the column has a cell never assigned
    std::vector<std::string> warnings_;
    std::unique_ptr<ReadBackCheck> readBack_;  // carried from block to block
    bool zeroByteTold_ = false;                // a quoted layout's zero byte was told (forced)
};
