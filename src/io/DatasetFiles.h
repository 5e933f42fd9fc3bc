#pragma once
// The dataset files: reading a file into a table, and writing a table as a file (with its ".names" file
// for a C4.5 training file). Every failure is thrown as a TextMessage.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Progress.h"
#include "core/TextEncoding.h"
#include "core/mDane.h"
#include "io/FileBatch.h"
#include "io/ReadOptions.h"
#include "io/TableBlocks.h"

class WorkerPool;

// What a read finds besides the table: the continuous flags of the file's first line ("Continous={"), one
// for each column of the table read, or none; and what the user should be told (Windows-1250 texts): a
// file that holds fewer vectors than it announces.
// An ARFF file's flags come from its attribute types. The encoding is the one the user chose, or the one
// told apart: UTF-8 after a byte-order mark, or when the cells and names hold bytes above 0x7F that are all
// well-formed UTF-8; Windows-1250 otherwise.
struct DatasetRead {
    std::optional<Flags> continuous;
    std::vector<std::string> warnings;
    TextEncoding encoding = TextEncoding::Cp1250;
    bool byteOrderMark = false;
};

// Reads the file into a new table, which replaces *table as soon as it is built: after a failure table
// still names a valid table (the old one, or the new partly filled one).
DatasetRead readDataset(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress,
                        const ReadOptions& options = {});

// UTF-8 when the table's texts (cells and names) hold bytes above 0x7F that are all well-formed UTF-8.
TextEncoding detectEncoding(const mDane& table);

// Reads the file as readDataset does, handing the table over a block of rows at a time (TableBlocks), so
// that it is never held whole: the shape first, then the blocks in order.
DatasetRead readDatasetBlocks(const std::string& fileName, const TableBlocks& blocks, Progress& progress);

// What a file is written from: the table, its continuous flags (or none) and, for a C4.5 training file,
// the value counts of the ".names" file (the class column's, and each symbolic column's when flags exist).
struct DatasetOutput {
    const mDane& table;
    const Flags* continuous = nullptr;
    const std::vector<int>* valueCounts = nullptr;
    TextEncoding encoding = TextEncoding::Cp1250;  // of the table's bytes, which are written as they are
    bool byteOrderMark = false;                    // the file begins with one (never an ARFF file)
};

// Writes the table's file (and its ".names" file) into the batch; they replace their targets when the
// batch commits. Returns what the user should be told (Windows-1250 texts): cells that the file's layout
// cannot carry, so that they would read back differently. The lines are put together on the pool when
// one is given; the bytes are the same either way.
std::vector<std::string> stageDataset(FileBatch& batch, const std::string& fileName,
                                      const DatasetOutput& data, Progress& progress,
                                      WorkerPool* pool = nullptr);

// The same on its own: the file and its ".names" file replace their targets together, or neither does.
// force: written even when it will not read back the same, or over a read-only target (else SaveRefused).
std::vector<std::string> writeDataset(const std::string& fileName, const DatasetOutput& data,
                                      Progress& progress, WorkerPool* pool = nullptr, bool force = false);
