/*
 * Writes to a uniquely named temporary file beside the target and, on commit, renames it over the
 * target, so the target holds either the old file or the complete new one. The calls go write/put,
 * then finish, then commit. The destructor removes the temporary file unless commit succeeded.
 */
#include "io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "core/Messages.h"
#include "core/TextMessage.h"
#include "core/mStruct.h"

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
    const std::string folder(folderPart(target_));
    const std::string name(fileNamePart(target_));
    std::random_device seed;
    std::mt19937_64 random(seed());
    // Up to 16 random names are tried. Only a name already taken (EEXIST) leads to another try,
    // and any other error stops at once. The top 48 of the 64 random bits give the 12 hex digits.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%012llx", static_cast<unsigned long long>(random() >> 16));
        temp_ = folder + "." + name + suffix + ".tmp";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temp_.clear();
        throw TextMessage(txt::kCannotWrite);
    }
    // A replaced file keeps its permissions.
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd_, st.st_mode & 07777);
    buffer_.reserve(kFlushAt + 4096);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFile::fail() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw TextMessage(txt::kCannotWrite);
}

void AtomicFile::flush() {
    const char* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes, or an error other than EINTR, closes the file and throws; the
        // destructor still removes the temporary file.
        if (n <= 0) fail();
        p += n;
        left -= std::size_t(n);
    }
    buffer_.clear();
}

void AtomicFile::finish() {
    flush();
    // A failed close also counts as data not written.
    if (::close(fd_) != 0) {
        fd_ = -1;
        throw TextMessage(txt::kCannotWrite);
    }
    fd_ = -1;
}

void AtomicFile::commit() {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw TextMessage(txt::kCannotWrite);
    committed_ = true;
}
