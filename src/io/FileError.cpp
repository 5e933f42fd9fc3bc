/*
 * Builds the message of a failed file operation: the given head, the file name passed through
 * cp1250::fromUtf8, and a cause picked from the errno value.
 */
#include "io/FileError.h"

#include <cerrno>

#include "core/Messages.h"
#include "core/cp1250.h"

namespace {

// Several errno values share one cause. A value not listed gets the generic system cause with the
// number appended in decimal, so it still names what the system reported.
std::string cause(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return txt::kCauseDiskFull;
        case EACCES:
        case EPERM:
            return txt::kCauseNoPermission;
        case EROFS:
            return txt::kCauseReadOnly;
        case EISDIR:
            return txt::kCauseFolderInTheWay;
        case ENOENT:
        case ENOTDIR:
            return txt::kCauseNoFolder;
        default:
            return txt::kCauseSystem + std::to_string(error);
    }
}

}  // namespace

TextMessage fileError(const std::string& what, std::string_view file, int error) {
    return TextMessage(what + " " + cp1250::fromUtf8(file) + ": " + cause(error));
}
