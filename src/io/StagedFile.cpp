#include "io/StagedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/Messages.h"
#include "io/FileError.h"

StagedFile::StagedFile(std::string target, std::string path, bool created, int mode)
    : target_(std::move(target)), path_(std::move(path)), created_(created) {
    const int flags = O_WRONLY | O_CLOEXEC | (created ? O_CREAT | O_EXCL : O_NOCTTY);
    fd_ = ::open(path_.c_str(), flags, 0666);
    if (fd_ < 0) throw fileError(txt::kCannotWrite, target_, errno);
    if (created && mode >= 0) ::fchmod(fd_, mode_t(mode));
    buffer_.reserve(kFlushAt + 4096);
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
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
    const int closed = ::close(fd_);
    const int error = errno;
    fd_ = -1;
    if (closed != 0 && error != EINTR) fail(error);
}
