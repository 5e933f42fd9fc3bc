#pragma once
// StagedFile: one file of a FileBatch, written through a buffer. It is either a new file in a staging
// folder, which replaces its target when the batch commits, or the target itself, for a target that
// cannot be replaced (a device or a pipe).
#include <string>
#include <string_view>

class StagedFile {
  public:
    // Opens path for writing: a new file (created) or an existing device or pipe. mode: the permissions
    // of a new file (those of the file it replaces; -1 the default). Throws the "cannot create" message
    // naming the target.
    StagedFile(std::string target, std::string path, bool created, int mode = -1);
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
    // Writes out the buffer and closes the file; throws the message naming the target and the cause when
    // the data cannot be written, now or before. Nothing more happens the second time.
    void finish();

    const std::string& target() const { return target_; }
    const std::string& path() const { return path_; }
    // False for a target written in place.
    bool replaces() const { return created_; }

  private:
    static constexpr std::size_t kFlushAt = std::size_t(1) << 20;
    void flush();
    [[noreturn]] void fail(int error);

    std::string target_;
    std::string path_;
    bool created_;
    std::string buffer_;
    int fd_ = -1;
    int error_ = 0;  // the cause of a failed write
};
