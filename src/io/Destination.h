#pragma once
// Destination: where a file written for a target actually goes. A target that is a symbolic link is
// written through to the file it names (the link stays); a target that is not a regular file (a terminal,
// a pipe, a device) is written in place; "-", /dev/stdout and /proc/self/fd/N write to the program's own
// descriptor (standard output for "-"), as a stream.
#include <sys/stat.h>

#include <string>

struct Destination {
    enum class Kind {
        Replace,  // a regular file (or none yet) at path, replaced by a new file staged beside it
        InPlace,  // an existing device or pipe at path, opened and written
        Stream,   // the descriptor fd of this process, written as it stands
    };
    Kind kind = Kind::Replace;
    std::string path;  // the file itself, every link followed
    int fd = -1;       // Stream only
    bool exists = false;
    struct stat st {};  // of what is at path (Replace, InPlace), or of the descriptor (Stream)

    bool replaces() const { return kind == Kind::Replace; }
};

// The name of the standard output as a target.
inline constexpr const char* kStandardOutput = "-";

// Follows the target's links; throws a message naming the target when the way there fails (a loop of
// links, a folder in the place of the file).
Destination resolveDestination(const std::string& target);

// Both write into the same file: the same path, the same existing file under two names, or the same
// descriptor's file.
bool sameDestination(const Destination& a, const Destination& b);

// A target that the user may not write, though its folder would let a new file take its place: no write
// permission for this process, or for anyone (0444, which even the superuser is kept from replacing).
bool isReadOnly(const Destination& d);
