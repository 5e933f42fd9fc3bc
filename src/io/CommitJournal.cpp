/*
 * Writes and replays commit journals. writeJournal stores the batch as zero-ended fields between a
 * head and a tail, then forces the file and its folder to disk. completeJournal reads the fields
 * back and performs the rename of each entry that is still staged and whose target is unchanged. A
 * journal lacking its head or tail, or whose count of fields between them is not a multiple of
 * three, is ignored as cut short.
 */
#include "io/CommitJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Messages.h"
#include "io/FileError.h"

namespace {

// The journal's first and last fields: a journal without both was cut short.
constexpr std::string_view kHead = "morvel-journal 1";
constexpr std::string_view kTail = "end";

std::string journalPath(const std::string& folder) {
    return folder + "/" + kJournalName;
}

// The fields of a journal, each ended by a zero byte (no path holds one).
std::vector<std::string> fieldsOf(const std::string& text) {
    // Text after the last zero byte is dropped, so a journal cut off mid-field loses that field
    // and fails the tail check.
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', from)) {
        fields.emplace_back(text, from, at - from);
        from = at + 1;
    }
    return fields;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The target is as the killed writer left it before its rename: the old file, or no file.
bool targetUnchanged(const JournalEntry& e) {
    struct stat target {
    }, old{};
    // A backup that is the same file as the target (same device and inode) shows the target is
    // still the old file; with no backup, the target must not exist yet.
    const bool exists = ::lstat(e.target.c_str(), &target) == 0;
    if (e.backup.empty()) return !exists;
    return exists && ::lstat(e.backup.c_str(), &old) == 0 && sameFile(target, old);
}

}  // namespace

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over silently.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void writeJournal(const std::string& folder, const std::vector<JournalEntry>& entries) {
    std::string text(kHead);
    text += '\0';
    for (const JournalEntry& e : entries)
        for (const std::string* field : {&e.staged, &e.target, &e.backup}) (text += *field) += '\0';
    (text += kTail) += '\0';
    const std::string path = journalPath(folder);
    // Because of O_EXCL, a journal already in the folder makes this call fail instead of being
    // overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Closes the file before building the message, which names the first target, or the folder
    // when there are no entries.
    auto failed = [&](int error) {
        if (fd >= 0) ::close(fd);
        return fileError(txt::kRenameFailed, entries.empty() ? folder : entries.front().target, error);
    };
    if (fd < 0) throw failed(errno);
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw failed(n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
    // The file's contents are forced to disk first, then the folder's entry for it.
    if (::fsync(fd) != 0) throw failed(errno);
    ::close(fd);
    syncFolder(folder);
}

std::vector<std::string> completeJournal(const std::string& folder) {
    std::ifstream in(journalPath(folder), std::ios::binary);
    if (!in) return {};
    const std::vector<std::string> fields = fieldsOf(std::string(std::istreambuf_iterator<char>(in), {}));
    // One entry gives 5 fields: head, staged, target, backup and tail. Then 5 - 2 = 3, a multiple
    // of 3.
    if (fields.size() < 2 || fields.front() != kHead || fields.back() != kTail ||
        (fields.size() - 2) % 3 != 0)
        return {};
    std::vector<std::string> completed;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 3) {
        const JournalEntry e{fields[i], fields[i + 1], fields[i + 2]};
        struct stat staged {};
        if (::lstat(e.staged.c_str(), &staged) != 0) continue;  // renamed before the writer was killed
        if (!targetUnchanged(e)) continue;
        // A failed rename skips the entry, which then stays out of the returned targets.
        if (::rename(e.staged.c_str(), e.target.c_str()) != 0) continue;
        syncFolder(std::filesystem::path(e.target).parent_path().string());
        completed.push_back(e.target);
    }
    return completed;
}
