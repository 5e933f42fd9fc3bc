#include "io/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "core/Messages.h"
#include "core/TextMessage.h"

namespace {
constexpr std::size_t kBlock = std::size_t(1) << 20;
}  // namespace

LineReader::LineReader(const std::string& fileName) : fileName_(fileName) {
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        failRead();
    }
    size_ = st.st_size;
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

void LineReader::failRead() const {
    throw TextMessage(txt::kFileMissingHead + fileName_ + txt::kFileMissingTail);
}

void LineReader::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) < 0) failRead();
    begin_ = end_ = pendingSkip_ = 0;
    atEnd_ = false;
}

bool LineReader::fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    try {
        // A small file needs no more than its size plus one byte (to see its end); a line longer than
        // the buffer doubles it.
        if (buffer_.empty())
            buffer_.resize(std::size_t(std::min<std::int64_t>(size_ + 1, std::int64_t(kBlock))));
        else if (end_ == buffer_.size())
            buffer_.resize(std::max(buffer_.size() * 2, kBlock));
    } catch (const std::bad_alloc&) {
        throw TextMessage(txt::kNoBufferMemory);
    }
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += std::size_t(got);
            return true;
        }
        if (got == 0) {
            atEnd_ = true;
            return false;
        }
        if (errno != EINTR) failRead();
    }
}

bool LineReader::next(char delimiter, int skip, std::string_view& line) {
    while (pendingSkip_ > 0) {
        if (begin_ == end_ && !fill()) {
            pendingSkip_ = 0;
            break;
        }
        std::size_t n = std::min(pendingSkip_, end_ - begin_);
        begin_ += n;
        pendingSkip_ -= n;
    }
    std::size_t scanned = 0;  // bytes after begin_ known to hold no delimiter
    for (;;) {
        const char* from = buffer_.data() + begin_;
        const std::size_t avail = end_ - begin_;
        const void* hit = avail > scanned ? std::memchr(from + scanned, delimiter, avail - scanned) : nullptr;
        if (hit) {
            std::size_t length = std::size_t(static_cast<const char*>(hit) - from);
            line = std::string_view(from, length);
            begin_ += length;
            pendingSkip_ = std::size_t(skip > 0 ? skip : 1);
            return true;
        }
        scanned = avail;
        if (!fill()) break;
    }
    // The last line of a file that does not end with the delimiter.
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return !line.empty();
}
