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
    writeDataset(path, {table, continuous, counts}, progress, true);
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
