/*
 * Reads a file's lines through one growing buffer, so callers can pass over the file several times
 * with rewind or seek. Standard input, whether named as such or reached by its own path, is first
 * copied into a nameless temporary file; other special files are refused. A read from offset 0
 * skips a UTF-8 byte order mark, and the first one also refuses a file with a zero byte in its
 * first block. Lines end at \n, \r or \r\n. A returned line points into the buffer, which the next
 * call may move.
 */
#include "io/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "io/FileError.h"

namespace {
constexpr std::size_t kBlock = std::size_t(1) << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

LineReader::LineReader(const std::string& fileName) : fileName_(fileName) {
    if (fileName_ == kStandardInput) {
        copyStandardInput();
        return;
    }
    // Without waiting: a pipe that no process writes to would hold the open for good.
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    // A missing file, a failed stat and a folder all throw the same not-found message.
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        failRead();
    }
    // Anything not regular goes to openSpecial, which either takes it as standard input or throws.
    if (!S_ISREG(st.st_mode)) {
        openSpecial(st.st_mode, st.st_dev, st.st_ino);
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    // size_ bounds how far fill grows the buffer and how much refuseBinary checks.
    size_ = st.st_size;
    regular_ = S_ISREG(st.st_mode);
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

void LineReader::openSpecial(mode_t mode, dev_t device, ino_t inode) {
    ::close(fd_);
    fd_ = -1;
    struct stat in {};
    if (::fstat(STDIN_FILENO, &in) == 0 && in.st_dev == device && in.st_ino == inode)
        return copyStandardInput();  // standard input by a path of its own (/dev/stdin)
    const std::string& kind = S_ISFIFO(mode)   ? txt::kKindPipe
                              : S_ISCHR(mode)  ? txt::kKindCharDevice
                              : S_ISBLK(mode)  ? txt::kKindBlockDevice
                              : S_ISSOCK(mode) ? txt::kKindSocket
                                               : txt::kKindSpecial;
    throw TextMessage(txt::kNotRegularHead + fileName_ + txt::kNotRegularIs + kind + txt::kNotRegularTail);
}

// The reader goes over a file several times: standard input is read once, into a file without a name.
void LineReader::copyStandardInput() {
    const std::string dir = [] {
        std::error_code ec;
        const std::string tmp = std::filesystem::temp_directory_path(ec).string();
        return ec ? std::string("/tmp") : tmp;
    }();
    // O_TMPFILE gives a file with no name. When that open fails, mkostemp makes a named file that
    // is unlinked at once, leaving only the descriptor.
    fd_ = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        std::string pattern = dir + "/.morvel-input-XXXXXX";
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ >= 0) ::unlink(pattern.c_str());
    }
    if (fd_ < 0) failRead();
    std::vector<char> chunk(kBlock);
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failRead();
        if (got == 0) break;
        // write may take only part of a chunk, so it loops until every byte read is written. A
        // zero write is reported as EIO.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(fd_, chunk.data() + done, std::size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) throw fileError(txt::kInputCopyFailed, dir, put < 0 ? errno : EIO);
            done += put;
        }
        // size_ counts the copied bytes, so fill sizes its buffer for the copy as it would for a
        // regular file.
        size_ += got;
    }
    if (::lseek(fd_, 0, SEEK_SET) < 0) failRead();
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

void LineReader::failRead() const {
    throw TextMessage(txt::kFileMissingHead + fileName_ + txt::kFileMissingTail);
}

void LineReader::rewind() {
    seek(0);
}

void LineReader::seek(std::int64_t offset) {
    if (::lseek(fd_, off_t(offset), SEEK_SET) < 0) failRead();
    // Buffered bytes are dropped and read afresh from offset; both scans and any pending \r\n are
    // reset as well.
    begin_ = end_ = 0;
    base_ = lineStart_ = offset;
    lf_ = ByteScan{'\n'};
    cr_ = ByteScan{'\r'};
    pendingLf_ = atEnd_ = false;
    // Only a return to offset 0 skips the byte order mark again; the binary check is done once per
    // reader.
    atStart_ = offset == 0;
}

bool LineReader::fill() {
    if (atEnd_) return false;
    // Consumed bytes are moved to the front, and each scan's position shifts back by the same
    // amount. For example, begin_ 600 and a scan at 800 leave the scan at 200. A scan that falls
    // before the new start forgets its find.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        base_ += std::int64_t(begin_);
        for (ByteScan* s : {&lf_, &cr_}) {
            s->end = s->end > begin_ ? s->end - begin_ : 0;
            if (s->end == 0) s->found = false;
        }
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
        // EINTR retries the read; any other error throws the not-found message.
        if (errno != EINTR) failRead();
    }
}

void LineReader::refuseBinary() {
    textChecked_ = true;
    // The first block, or the whole of a smaller file.
    const std::size_t block = std::size_t(std::min<std::int64_t>(size_, std::int64_t(kBlock)));
    while (end_ < block && fill()) {
    }
    const void* zero = std::memchr(buffer_.data(), 0, std::min(end_, block));
    if (!zero) return;
    const std::size_t at = std::size_t(static_cast<const char*>(zero) - buffer_.data());
    throw TextMessage(txt::kBinaryHead + fileName_ + txt::kBinaryAt + std::to_string(at + 1) +
                      txt::kBinaryTail);
}

void LineReader::skipByteOrderMark() {
    atStart_ = false;
    if (!textChecked_) refuseBinary();
    // Up to three bytes are gathered across reads, so a mark split between two reads is still
    // recognised.
    while (end_ - begin_ < kByteOrderMark.size() && fill()) {
    }
    byteOrderMark_ = std::string_view(buffer_.data() + begin_, end_ - begin_).starts_with(kByteOrderMark);
    if (byteOrderMark_) begin_ += kByteOrderMark.size();
}

void LineReader::scan(ByteScan& s, std::size_t limit) {
    // A scan behind the line start is stale and restarts at begin_. A found byte, or a scan
    // already at limit, is kept, so searched bytes are not searched again.
    if (s.end < begin_) s.end = begin_, s.found = false;
    if (s.found || s.end >= limit) return;
    // The search runs to end_, past limit, so a hit found beyond the current line is kept for
    // later lines.
    const void* hit = std::memchr(buffer_.data() + s.end, s.byte, end_ - s.end);
    s.found = hit != nullptr;
    s.end = hit ? std::size_t(static_cast<const char*>(hit) - buffer_.data()) : end_;
}

bool LineReader::next(std::string_view& line) {
    if (atStart_) skipByteOrderMark();
    splitCrLf_ = false;
    // A \r that ended the last block may be the first half of \r\n. A \n at the start of the next
    // block is taken with it, and splitCrLf_ records that.
    if (pendingLf_) {
        pendingLf_ = false;
        if (begin_ < end_ || fill())
            if (buffer_[begin_] == '\n') ++begin_, splitCrLf_ = true;
    }
    for (;;) {
        if (begin_ < end_) {
            scan(lf_, end_);
            const std::size_t upTo = lf_.found ? lf_.end : end_;
            // \r is looked for only before the next \n, so the line ends at whichever comes first;
            // in "a\r\nb" it ends at the \r.
            scan(cr_, upTo);
            const std::size_t at = cr_.found && cr_.end < upTo ? cr_.end : upTo;
            // A line end within the buffer completes a line. Otherwise more is read and both scans
            // go on from where they stopped.
            if (at < end_) {
                line = std::string_view(buffer_.data() + begin_, at - begin_);
                lineStart_ = base_ + std::int64_t(begin_);
                begin_ = at + 1;
                lineEnd_ = "\n";
                if (buffer_[at] == '\r') {
                    lineEnd_ = "\r";
                    if (begin_ >= end_)
                        pendingLf_ = true;  // a line feed may follow in the next block
                    else if (buffer_[begin_] == '\n')
                        ++begin_, lineEnd_ = "\r\n";
                }
                return true;
            }
        }
        if (!fill()) break;
    }
    // The last line of a file that does not end with a line end.
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    lineStart_ = base_ + std::int64_t(begin_);
    lineEnd_ = std::string_view();
    begin_ = end_;
    return !line.empty();
}
