#pragma once
// The fixture of the batch-tool tests: a fresh folder per test and morvel-batch run in it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../ScratchDir.h"

class BatchTest : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return scratch_.path(name); }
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

    // A fresh folder of its own for each test: runs of the tests in other checkouts never meet it.
    ScratchDir scratch_;
    const std::filesystem::path& dir_ = scratch_.folder();
};
