#pragma once
// AtomicFile: a file written through a buffer into a temporary file in the target's folder, which
// replaces the target only on commit. Without commit the temporary file is removed and the target
// stays as it was.
#include <string>
#include <string_view>

class AtomicFile {
  public:
    // Creates the temporary file; throws the writer's "cannot create" message when that fails.
    explicit AtomicFile(std::string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushAt) flush();
    }
    void put(char c) {
        buffer_.push_back(c);
        if (buffer_.size() >= kFlushAt) flush();
    }
    // Writes out the buffer and closes the temporary file; throws when the data cannot be written.
    void finish();
    // Renames the finished temporary file over the target.
    void commit();

  private:
    static constexpr std::size_t kFlushAt = std::size_t(1) << 20;
    void flush();
    [[noreturn]] void fail();

    std::string target_;
    std::string temp_;
    std::string buffer_;
    int fd_ = -1;
    bool committed_ = false;
};
