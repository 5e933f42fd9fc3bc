/*
 * Makes and removes staging folders named after this process, and clears out those a killed writer
 * left. removeStaleStaging takes the process number from each matching name and removes only this
 * user's folders whose process is gone, completing their journal first. StagingFolders sweeps a
 * folder once, on its first create there, and records each folder it makes so that removeAll can
 * delete them, all under one mutex.
 */
#include "io/StagingFolders.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <utility>

#include "core/Messages.h"
#include "io/CommitJournal.h"
#include "io/FileError.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRandomPart = 6;  // the XXXXXX that mkdtemp fills

// The process number in a name ".PREFIX-PID-XXXXXX", or 0 when the name is not of that form.
pid_t stagingPid(std::string_view name, const std::string& prefix) {
    const std::string head = "." + prefix + "-";
    if (!name.starts_with(head)) return 0;
    name.remove_prefix(head.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != kRandomPart) return 0;
    long long pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
    if (ec != std::errc() || end != name.data() + dash || pid <= 0 || pid > 0x7FFFFFFF) return 0;
    return pid_t(pid);
}

bool running(pid_t pid) {
    // Only ESRCH says the process is gone; EPERM (a process of another user) counts as running.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

int removeStaleStaging(const std::string& dir, const std::string& prefix, const timespec& when,
                       std::vector<std::string>* completed) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        const pid_t pid = stagingPid(name, prefix);
        if (pid == 0 || pid == ::getpid()) continue;
        struct stat st {};
        // lstat does not follow links, so a link named like a staging folder is skipped, as is
        // anything not owned by the effective user.
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (!before(st.st_mtim, when) || running(pid)) continue;
        const std::vector<std::string> done = completeJournal(fs::absolute(entry.path()).string());
        if (completed) completed->insert(completed->end(), done.begin(), done.end());
        fs::remove_all(entry.path(), ec);
        removed += !ec;
    }
    return removed;
}

// start_ is the real-time clock at construction; the sweeps remove only folders last changed
// before it.
StagingFolders::StagingFolders(std::string prefix) : prefix_(std::move(prefix)) {
    ::clock_gettime(CLOCK_REALTIME, &start_);
}

std::string StagingFolders::create(const std::string& dir, const std::string& target) {
    std::lock_guard lock(mutex_);
    // cleaned_.insert succeeds only the first time for a dir, so each dir is swept once per
    // object.
    if (cleaned_.insert(dir).second) removeStaleStaging(dir, prefix_, start_, &completed_);
    std::string pattern = dir + "/." + prefix_ + "-" + std::to_string(::getpid()) + "-XXXXXX";
    // mkdtemp fills the XXXXXX in pattern itself, so pattern is then the new folder's path.
    if (!::mkdtemp(pattern.data())) throw fileError(txt::kCannotWrite, target, errno);
    folders_.push_back(pattern);
    return pattern;
}

void StagingFolders::remove(const std::string& folder) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    fs::remove_all(folder, ec);
    folders_.erase(std::remove(folders_.begin(), folders_.end(), folder), folders_.end());
}

std::vector<std::string> StagingFolders::takeCompleted() {
    std::lock_guard lock(mutex_);
    return std::exchange(completed_, {});
}

std::unique_lock<std::mutex> StagingFolders::removeAll() {
    std::unique_lock lock(mutex_);
    // The program's other threads may still be making a file in a folder as it goes: it is gone over again.
    for (const std::string& folder : folders_) {
        std::error_code ec;
        for (int pass = 0; pass < 100 && fs::exists(folder, ec); ++pass) fs::remove_all(folder, ec);
    }
    folders_.clear();
    // The lock passes to the caller, so create, remove, hold and takeCompleted block for as long
    // as it is kept.
    return lock;
}
