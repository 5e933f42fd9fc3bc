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
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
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
    begin_ = end_ = crEnd_ = 0;
    pendingLf_ = atEnd_ = crAtEnd_ = false;
    atStart_ = true;
}

bool LineReader::fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        crEnd_ = crEnd_ > begin_ ? crEnd_ - begin_ : 0;
        if (crEnd_ == 0) crAtEnd_ = false;
        begin_ = 0;
    }
    try {
        // A small file needs no more than its size plus one byte (to see its end); a line longer than
        // the buffer doubles it, up to what the file can hold.
        const std::size_t whole = std::size_t(size_) + 1;
        if (buffer_.empty()) {
            buffer_.resize(std::min(whole, kBlock));
        } else if (end_ == buffer_.size()) {
            std::size_t grown = std::max(buffer_.size() * 2, kBlock);
            if (buffer_.size() < whole) grown = std::min(grown, whole);
            buffer_.resize(grown);
        }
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

void LineReader::skipByteOrderMark() {
    atStart_ = false;
    while (end_ - begin_ < kByteOrderMark.size() && fill()) {
    }
    if (std::string_view(buffer_.data() + begin_, end_ - begin_).starts_with(kByteOrderMark))
        begin_ += kByteOrderMark.size();
}

void LineReader::findCarriageReturn(std::size_t limit) {
    if (crEnd_ < begin_) crEnd_ = begin_, crAtEnd_ = false;
    if (crAtEnd_ || crEnd_ >= limit) return;
    const void* cr = std::memchr(buffer_.data() + crEnd_, '\r', end_ - crEnd_);
    crAtEnd_ = cr != nullptr;
    crEnd_ = cr ? std::size_t(static_cast<const char*>(cr) - buffer_.data()) : end_;
}

bool LineReader::next(std::string_view& line) {
    if (atStart_) skipByteOrderMark();
    if (pendingLf_) {
        pendingLf_ = false;
        if (begin_ < end_ || fill())
            if (buffer_[begin_] == '\n') ++begin_;
    }
    std::size_t scanned = 0;  // bytes after begin_ known to hold no line end
    for (;;) {
        const char* from = buffer_.data() + begin_;
        const std::size_t avail = end_ - begin_;
        if (avail > scanned) {
            const char* lf = static_cast<const char*>(std::memchr(from + scanned, '\n', avail - scanned));
            const std::size_t upTo = lf ? std::size_t(lf - buffer_.data()) : end_;
            findCarriageReturn(upTo);
            const char* hit = crAtEnd_ && crEnd_ < upTo ? buffer_.data() + crEnd_ : lf;
            if (hit) {
                const std::size_t length = std::size_t(hit - from);
                line = std::string_view(from, length);
                begin_ += length + 1;
                if (*hit == '\r') {
                    if (begin_ < end_)
                        begin_ += buffer_[begin_] == '\n';
                    else
                        pendingLf_ = true;  // a line feed may follow in the next block
                }
                return true;
            }
        }
        scanned = avail;
        if (!fill()) break;
    }
    // The last line of a file that does not end with a line end.
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return !line.empty();
}
