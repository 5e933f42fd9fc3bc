#pragma once
// StagedFile: one file of a FileBatch, written through a buffer. It is either a new file in a staging
// folder, which replaces its target when the batch commits, or, for a target that cannot be replaced (a
// device, a pipe, the program's standard output), the target itself, written as the data come.
#include <string>
#include <string_view>

#include "io/Destination.h"

class StagedFile {
  public:
    // Opens the file for the target at its destination: for a destination to replace, a new file at
    // stagedPath with the owner, group and permissions of the file it replaces (those the process may
    // set); otherwise the device, pipe or descriptor itself. Throws the "cannot create" message naming the
    // target.
    StagedFile(std::string target, const Destination& destination, std::string stagedPath);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void write(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushAt) flush();
    }
    void put(char c) {
        buffer_.push_back(c);
        if (buffer_.size() >= kFlushAt) flush();
    }
    // Writes out the buffer, puts a new file's data on the disk and closes the file; throws the message
    // naming the target and the cause when the data cannot be written, now or before. Nothing more
    // happens the second time.
    void finish();

    const std::string& target() const { return target_; }
    const Destination& destination() const { return destination_; }
    // The new file (a destination to replace) or the destination itself.
    const std::string& path() const { return path_; }
    // False for a target written in place.
    bool replaces() const { return destination_.replaces(); }

  private:
    static constexpr std::size_t kFlushAt = std::size_t(1) << 20;
    void flush();
    [[noreturn]] void fail(int error);
    void takeOwnerOf(const struct stat& old);

    std::string target_;
    Destination destination_;
    std::string path_;
    std::string buffer_;
    int fd_ = -1;
    int error_ = 0;  // the cause of a failed write
};
