#pragma once
// Helpers of the reader and writer tests: a scratch folder, whole-file bytes, tables from rows of texts,
// and one-call load and save through the dataset object.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../TableFixtures.h"
#include "core/TextMessage.h"
#include "core/mDane.h"
#include "dataset/mApp.h"
#include "io/mInOut.h"

namespace iotest {

namespace fs = std::filesystem;

// A fresh folder, removed after the test.
class ScratchDir : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "morvel-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a file through the dataset object.
inline std::unique_ptr<mApp> load(const std::string& path) {
    auto doc = std::make_unique<mApp>(path);
    doc->load(path);
    return doc;
}

// Writes a table straight through mInOut (no dataset object, so no value counts unless given).
inline void save(std::unique_ptr<mDane>& table, const std::string& path, const Flags* continuous = nullptr,
                 const std::vector<int>* counts = nullptr) {
    std::atomic<int> pos{0}, max{0};
    table->option.saveMode = 1;
    mInOut(path, table, pos, max, continuous, counts);
    table->option.saveMode = 0;
}

inline std::string message(const std::function<void()>& f) {
    try {
        f();
    } catch (const TextMessage& e) {
        return e.what();
    }
    return "(no message)";
}

}  // namespace iotest
