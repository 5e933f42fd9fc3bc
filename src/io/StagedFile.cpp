#include "io/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/Messages.h"
#include "io/FileError.h"

StagedFile::StagedFile(std::string target, const Destination& destination, std::string stagedPath)
    : target_(std::move(target)), destination_(destination) {
    switch (destination_.kind) {
        case Destination::Kind::Replace:
            path_ = std::move(stagedPath);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
            if (fd_ >= 0 && destination_.exists) takeOwnerOf(destination_.st);
            break;
        case Destination::Kind::InPlace:
            // A pipe is opened as a shell opens it for its writer: once a reader has it open.
            path_ = destination_.path;
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            break;
        case Destination::Kind::Stream:
            path_ = destination_.path;
            fd_ = ::fcntl(destination_.fd, F_DUPFD_CLOEXEC, 3);
            break;
    }
    if (fd_ < 0) throw fileError(txt::kCannotWrite, target_, errno);
    buffer_.reserve(kFlushAt + 4096);
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The new file is the old one's successor: its owner and group where the process may give them (the
// group alone where it may give only that), then its permissions, which a change of owner may have cut.
void StagedFile::takeOwnerOf(const struct stat& old) {
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) ::fchown(fd_, uid_t(-1), old.st_gid);
    ::fchmod(fd_, old.st_mode & 07777);
}

void StagedFile::fail(int error) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    error_ = error;
    throw fileError(txt::kWriteFailed, target_, error);
}

void StagedFile::flush() {
    const char* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : EIO);
        p += n;
        left -= std::size_t(n);
    }
    buffer_.clear();
}

void StagedFile::finish() {
    if (error_) throw fileError(txt::kWriteFailed, target_, error_);
    if (fd_ < 0) return;
    flush();
    // The data are on the disk before the new file takes the target's name.
    if (replaces() && ::fsync(fd_) != 0) fail(errno);
    const int closed = ::close(fd_);
    const int error = errno;
    fd_ = -1;
    if (closed != 0 && error != EINTR) fail(error);
}
