#pragma once
// The fixture of the batch-tool tests: a scratch folder per test and morvel-batch run in it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class BatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("morvel-cli-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string sample(const std::string& name) { return std::string(MORVEL_DATA_DIR) + "/" + name; }

    // Runs morvel-batch with the arguments in the test folder, after `input` (a shell pipe feeding its
    // standard input, or nothing); returns the exit status and fills the standard output.
    int run(const std::string& args, std::string* out = nullptr, const std::string& input = "") const {
        const std::string command = "cd '" + dir_.string() + "' && " + input + "'" MORVEL_BATCH "' " + args +
                                    " 2>" + path("stderr.txt");
        FILE* pipe = popen(command.c_str(), "r");
        std::string text;
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
        const int status = pclose(pipe);
        if (out) *out = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors() const { return read(path("stderr.txt")); }

    std::filesystem::path dir_;
};
