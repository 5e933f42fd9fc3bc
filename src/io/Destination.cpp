/*
 * Works out where a write for a target actually lands. Standard output and paths naming this
 * process's own descriptors become streams on that descriptor. Any other path is followed one link
 * at a time with lstat until something that is not a link is found: a missing path becomes a new
 * Replace destination, a regular file Replace, a folder an error, and anything else InPlace.
 * sameDestination and isReadOnly then judge the resolved result rather than the name typed.
 */
#include "io/Destination.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

#include "core/Messages.h"
#include "core/mStruct.h"
#include "io/FileError.h"

namespace {

constexpr int kMostLinks = 40;  // as the system follows them

// The descriptor of this process that a path names (/dev/fd/N, /proc/self/fd/N, /proc/PID/fd/N of this
// process), or -1.
int ownDescriptor(std::string_view path) {
    // The numeric form for this process, such as "/proc/812/fd/" when the pid is 812, so that it
    // is treated like /proc/self/fd/.
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view prefix :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"), std::string_view(own)}) {
        if (!path.starts_with(prefix)) continue;
        const std::string_view number = path.substr(prefix.size());
        int fd = -1;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), fd);
        // The whole remainder must be digits: "/dev/fd/3x" stops before the 'x' and "/dev/fd/"
        // parses nothing, so both return -1 and are followed as paths.
        if (ec == std::errc() && end == number.data() + number.size() && fd >= 0) return fd;
    }
    return -1;
}

// What a link names, as a path from the working folder.
std::string linkTarget(const std::string& link, const std::string& target) {
    std::string text(4096, '\0');
    for (;;) {
        // readlink adds no terminator and cuts a long target short, so a result that fills the
        // buffer may be cut: the buffer doubles (4096, 8192, ...) and the call is repeated.
        const ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
        if (n < 0) throw fileError(txt::kCannotWrite, target, errno);
        if (std::size_t(n) < text.size()) {
            text.resize(std::size_t(n));
            break;
        }
        text.resize(text.size() * 2);
    }
    if (text.starts_with('/')) return text;
    // A relative target is relative to the link's folder, so "out/data" linking to "x.csv" gives
    // "out/x.csv".
    return std::string(folderPart(link)) + text;
}

Destination stream(int fd, const std::string& target) {
    Destination d;
    d.kind = Destination::Kind::Stream;
    d.path = target;
    d.fd = fd;
    if (::fstat(fd, &d.st) != 0) throw fileError(txt::kCannotWrite, target, errno);
    d.exists = true;
    return d;
}

}  // namespace

Destination resolveDestination(const std::string& target) {
    if (target == kStandardOutput) return stream(STDOUT_FILENO, target);
    std::string path = target;
    for (int hop = 0;; ++hop) {
        // The check comes before each lstat, so a target that is reached only after the 41st link
        // still throws.
        if (hop > kMostLinks) throw fileError(txt::kCannotWrite, target, ELOOP);
        // Checked at every hop, so a link that points at /dev/stdout also ends up as a stream.
        if (const int fd = ownDescriptor(path); fd >= 0) return stream(fd, target);
        Destination d;
        d.path = path;
        if (::lstat(path.c_str(), &d.st) != 0) {
            // A new file, where the target (or the last link on the way) points.
            if (errno == ENOENT) return d;
            throw fileError(txt::kCannotWrite, target, errno);
        }
        if (S_ISLNK(d.st.st_mode)) {
            // A link of another process's descriptors names no path to follow: it is opened as it is.
            if (path.starts_with("/proc/")) {
                if (::stat(path.c_str(), &d.st) != 0) throw fileError(txt::kCannotWrite, target, errno);
                d.exists = true;
                d.kind = Destination::Kind::InPlace;
                return d;
            }
            path = linkTarget(path, target);
            continue;
        }
        if (S_ISDIR(d.st.st_mode)) throw fileError(txt::kWriteFailed, target, EISDIR);
        d.exists = true;
        // Pipes, devices and sockets are written where they are, since renaming a new file over
        // them would replace the node itself.
        d.kind = S_ISREG(d.st.st_mode) ? Destination::Kind::Replace : Destination::Kind::InPlace;
        return d;
    }
}

bool sameDestination(const Destination& a, const Destination& b) {
    if (a.exists != b.exists) return false;
    // Existing files are compared by device and inode, so two links or hard links to one file
    // match.
    if (a.exists) return a.st.st_dev == b.st.st_dev && a.st.st_ino == b.st.st_ino;
    std::error_code ea, eb;
    const std::filesystem::path pa = std::filesystem::weakly_canonical(a.path, ea);
    const std::filesystem::path pb = std::filesystem::weakly_canonical(b.path, eb);
    // When either path cannot be made canonical, only identical spellings count as the same.
    return ea || eb ? a.path == b.path : pa == pb;
}

bool isReadOnly(const Destination& d) {
    if (d.kind != Destination::Kind::Replace || !d.exists) return false;
    // With no write bit set for anyone the file counts as read-only even for the superuser;
    // otherwise only an access refusal with EACCES counts.
    if ((d.st.st_mode & 0222) == 0) return true;
    return ::access(d.path.c_str(), W_OK) != 0 && errno == EACCES;
}
