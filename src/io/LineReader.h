#pragma once
// LineReader: the lines of a dataset file, read in large blocks. Every line end is recognised where it
// stands: a carriage return followed by a line feed, a line feed, or a carriage return alone; a line never
// holds a line-end byte. A UTF-8 byte-order mark at the start of the file is passed over.
// Only regular files are read: a pipe, a device or a socket is refused with a message that says what it is
// (opening never waits for a pipe's writer), except standard input, named "-" (or by a path to it such as
// /dev/stdin), which is first copied into an unnamed temporary file. A file whose first block holds a zero
// byte is refused as not text.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ZeroedAllocator.h"

class LineReader {
  public:
    // The name of standard input.
    static constexpr std::string_view kStandardInput = "-";

    // Opens the file; throws the reader's "cannot open" message when it cannot be read, and a message of
    // its own for a file that is not a regular file or not text.
    explicit LineReader(const std::string& fileName);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    std::int64_t size() const { return size_; }
    const std::string& fileName() const { return fileName_; }
    // Back to the start of the file.
    void rewind();
    // To the line that begins at byte offset of the file (a lineStart() of an earlier reading); the byte-
    // order mark is passed over only at the start.
    void seek(std::int64_t offset);
    // Where the line last read begins in the file.
    std::int64_t lineStart() const { return lineStart_; }
    // The file is a regular file: it can be read from any line on (seek), by several readers at once.
    bool regular() const { return regular_; }
    // The next line (valid until the next call). False at the end of the file, with an empty line.
    bool next(std::string_view& line);
    // The line end that ended the line last read: "\r\n", "\n", "\r", or empty at the end of the file. A
    // carriage return that ends a block reads "\r" until the next line is read; previousEndWasCrLf() then
    // tells whether a line feed followed it.
    std::string_view lineEnd() const { return lineEnd_; }
    bool previousEndWasCrLf() const { return splitCrLf_; }
    // The file begins with a UTF-8 byte-order mark (known once a line was read).
    bool byteOrderMark() const { return byteOrderMark_; }

  private:
    // Moves the unread bytes to the front, grows the buffer when it is full and reads more.
    // False when the file has nothing more.
    bool fill();
    void skipByteOrderMark();
    // A file that is not a regular file: standard input is copied (and read from the copy), anything else
    // is refused.
    void openSpecial(mode_t mode, dev_t device, ino_t inode);
    void copyStandardInput();
    // Throws when the first block of the file holds a zero byte.
    void refuseBinary();
    // Where the next line feed or carriage return stands: no such byte lies in [begin_, end), and when found
    // one stands at end. Each byte of the buffer is looked through once for each kind, not once a line (a
    // file with one kind of line end only is looked through for the other once a block).
    struct ByteScan {
        char byte;
        std::size_t end = 0;
        bool found = false;
    };
    // Makes sure scan is known up to limit.
    void scan(ByteScan& scan, std::size_t limit);
    [[noreturn]] void failRead() const;

    std::string fileName_;
    int fd_ = -1;
    std::int64_t size_ = 0;
    BigVector<char> buffer_;  // grown without writing: only what is read is touched
    std::size_t begin_ = 0;   // first unread byte
    std::size_t end_ = 0;     // one past the last byte read
    std::int64_t base_ = 0;   // the file offset of the buffer's first byte
    std::int64_t lineStart_ = 0;
    bool regular_ = false;
    ByteScan lf_{'\n'};
    ByteScan cr_{'\r'};
    bool pendingLf_ = false;  // the last line ended with a carriage return at the end of the buffer
    bool atStart_ = true;     // nothing read since the file was opened or rewound
    bool atEnd_ = false;      // nothing more to read from the file
    bool textChecked_ = false;
    bool byteOrderMark_ = false;
    bool splitCrLf_ = false;
    std::string_view lineEnd_;
};
