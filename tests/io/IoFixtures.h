#pragma once
// The reader, writer and file-batch tests: a fresh folder per test, whole-file bytes, and one-call load and
// save (through the dataset object, or of a bare table through the file seam).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../DatasetFixtures.h"
#include "../ScratchDir.h"
#include "core/Progress.h"
#include "core/TextMessage.h"
#include "io/DatasetFiles.h"
#include "io/DatasetStreamWriter.h"

class FileTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return scratch_.path(name); }
    std::vector<std::string> entries() const { return scratch_.entries(); }
    const std::filesystem::path& dir() const { return scratch_.folder(); }

  private:
    ScratchDir scratch_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    ScratchDir::writeBytes(path, bytes);
}

inline std::string readBytes(const std::string& path) {
    return ScratchDir::readBytes(path);
}

// Reads a file through the dataset object.
inline std::unique_ptr<mApp> load(const std::string& path) {
    auto doc = std::make_unique<mApp>(path);
    doc->load(path);
    return doc;
}

// Writes a table straight through the file seam (no dataset object, so no value counts unless given).
inline void save(const mDane& table, const std::string& path, const Flags* continuous = nullptr,
                 const std::vector<int>* counts = nullptr) {
    Progress progress;
    writeDataset(path, {table, continuous, counts}, progress);
}

// The same where the file need not read back to the same cells (the bytes of a layout are what counts).
inline void saveAsIs(const mDane& table, const std::string& path, const Flags* continuous = nullptr,
                     const std::vector<int>* counts = nullptr) {
    Progress progress;
    writeDataset(path, {table, continuous, counts}, progress, nullptr, true);
}

// A file read a block of rows at a time (blockRows each), the blocks put together: what the reader
// handed over, for comparing with a whole read.
struct BlockRead {
    int shapeRows = -1, shapeCols = -1;
    Rows cells;
    std::vector<mFormat> formats;  // of each block
    std::vector<mOption> options;  // of each block, with its own row count
    std::vector<int> firsts;       // the first row of each block
    DatasetRead read;
};

inline BlockRead readInBlocks(const std::string& path, int blockRows) {
    BlockRead out;
    TableBlocks blocks;
    blocks.blockRows = blockRows;
    blocks.shape = [&](int rows, int cols, const Flags*) { out.shapeRows = rows, out.shapeCols = cols; };
    blocks.block = [&](std::unique_ptr<mDane>& block, int first) {
        out.firsts.push_back(first);
        for (auto& row : cellsOf(*block)) out.cells.push_back(row);
        out.formats.push_back(block->format);
        out.options.push_back(block->option);
    };
    Progress progress;
    out.read = readDatasetBlocks(path, blocks, progress);
    return out;
}

// Writes the table a block of blockRows rows at a time (force: whether or not it reads back the same);
// returns the warnings.
inline std::vector<std::string> saveInBlocks(const mDane& t, const std::string& path, int blockRows,
                                             const Flags* continuous = nullptr, bool force = false) {
    FileBatch batch(force);
    Progress progress;
    DatasetStreamWriter writer(batch, path, t.rows(), progress);
    for (int first = 0; first < t.rows(); first += blockRows)
        writer.write(*rowsOf(t, first, std::min(blockRows, t.rows() - first)), continuous);
    writer.finish();
    batch.commit();
    return writer.warnings();
}

// The text of the message that f throws.
inline std::string message(const std::function<void()>& f) {
    try {
        f();
    } catch (const TextMessage& e) {
        return e.what();
    }
    return "(no message)";
}
