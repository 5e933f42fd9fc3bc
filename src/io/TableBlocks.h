#pragma once
// TableBlocks: how a reader hands over the table of a file read a block of rows at a time, so that the
// whole table is never held. The blocks are the table that a whole read builds, cut into consecutive rows:
// the same cells, columns, format and options.
#include <functional>
#include <memory>

#include "core/mDane.h"

struct TableBlocks {
    int blockRows = 1 << 16;  // at most this many rows a block (a long line may make its block smaller)
    // Called once with the size of the whole table and the continuous flags of the file's first line (or
    // nullptr), before any block. (The readers themselves pass no flags: readDatasetBlocks adds them.)
    std::function<void(int rows, int cols, const Flags* continuous)> shape;
    // Called with each block and the number of its first row in the file, in order; it may take the table.
    std::function<void(std::unique_ptr<mDane>& block, int firstRow)> block;
};
