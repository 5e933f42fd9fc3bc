#pragma once
// The dataset files: reading a file into a table, and writing a table as a file (with its ".names" file
// for a C4.5 training file). Every failure is thrown as a TextMessage.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Progress.h"
#include "core/mDane.h"
#include "io/FileBatch.h"

// Reads the file into a new table, which replaces *table as soon as it is built: after a failure table
// still names a valid table (the old one, or the new partly filled one).
void readDataset(const std::string& fileName, std::unique_ptr<mDane>& table, Progress& progress);

// The continuous flags of the file's first line ("Continous={") for a table of cols columns, or none.
std::optional<Flags> readContinuous(const std::string& fileName, int cols);

// What a file is written from: the table, its continuous flags (or none) and, for a C4.5 training file,
// the value counts of the ".names" file (the class column's, and each symbolic column's when flags exist).
struct DatasetOutput {
    const mDane& table;
    const Flags* continuous = nullptr;
    const std::vector<int>* valueCounts = nullptr;
};

// Writes the table's file (and its ".names" file) into the batch; they replace their targets when the
// batch commits.
void stageDataset(FileBatch& batch, const std::string& fileName, const DatasetOutput& data,
                  Progress& progress);

// The same on its own: the file and its ".names" file replace their targets together, or neither does.
void writeDataset(const std::string& fileName, const DatasetOutput& data, Progress& progress);
