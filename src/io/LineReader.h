#pragma once
// LineReader: the lines of a dataset file, read in large blocks. A line runs up to (not including) a
// delimiter byte; the read position then moves past the line end by a skip count (1 after a line feed,
// 2 after a carriage return: the carriage return and the byte after it).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
  public:
    // Opens the file; throws the reader's "cannot open" message when it cannot be read.
    explicit LineReader(const std::string& fileName);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    std::int64_t size() const { return size_; }
    // Back to the start of the file.
    void rewind();
    // The next line (valid until the next call). False at the end of the file, with an empty line.
    bool next(char delimiter, int skip, std::string_view& line);

  private:
    // Moves the unread bytes to the front, grows the buffer when it is full and reads more.
    // False when the file has nothing more.
    bool fill();
    [[noreturn]] void failRead() const;

    std::string fileName_;
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;        // first unread byte
    std::size_t end_ = 0;          // one past the last byte read
    std::size_t pendingSkip_ = 0;  // bytes of the last line end still to pass over
    bool atEnd_ = false;           // nothing more to read from the file
};
