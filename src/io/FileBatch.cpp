#include "io/FileBatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/Messages.h"
#include "core/mStruct.h"
#include "io/CommitJournal.h"
#include "io/FileError.h"

namespace fs = std::filesystem;

namespace {

// The folder of a path without its trailing '/', "." for a bare name.
std::string folderOf(const std::string& path) {
    std::string dir(folderPart(path));
    if (dir.empty()) return ".";
    if (dir.size() > 1) dir.pop_back();
    return dir;
}

// A second name for the old target, so that it can be put back: a hard link, or a copy where the file
// system has no links. Returns 0 or the error number.
int keepOld(const std::string& target, const std::string& backup) {
    if (::link(target.c_str(), backup.c_str()) == 0) return 0;
    std::error_code ec;
    fs::copy_file(target, backup, ec);
    return ec ? ec.value() : 0;
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.string();
}

}  // namespace

FileBatch::FileBatch(bool force) : own_(std::make_unique<StagingFolders>()), staging_(*own_), force_(force) {}

FileBatch::FileBatch(StagingFolders& staging, bool force) : staging_(staging), force_(force) {}

FileBatch::~FileBatch() {
    files_.clear();  // closes what is still open
    if (!committed_) release();
}

std::string FileBatch::folderFor(const std::string& dir, const std::string& target) {
    for (const auto& [d, folder] : folders_)
        if (d == dir) return folder;
    folders_.emplace_back(dir, staging_.create(dir, target));
    return folders_.back().second;
}

StagedFile& FileBatch::add(const std::string& target) {
    const Destination d = resolveDestination(target);
    for (const auto& file : files_)
        if (sameDestination(file->destination(), d))
            throw TextMessage(txt::kSameOutputHead + cp1250::fromUtf8(file->target()) + txt::kSameOutputAnd +
                              cp1250::fromUtf8(target) + txt::kSameOutputTail);
    if (!force_ && isReadOnly(d))
        throw SaveRefused(txt::kReadOnlyHead + cp1250::fromUtf8(target) + txt::kReadOnlyTail);
    std::string staged;
    if (d.replaces())
        staged = folderFor(folderOf(d.path), target) + "/" + std::to_string(files_.size()) + "." +
                 std::string(fileNamePart(d.path));
    files_.push_back(std::make_unique<StagedFile>(target, d, staged));
    return *files_.back();
}

void FileBatch::commit() {
    for (auto& file : files_) file->finish();
    for (const auto& [dir, folder] : folders_) syncFolder(folder);
    {
        const auto hold = staging_.hold();
        std::vector<Replacement> plan;
        keepOldTargets(plan);
        if (plan.size() > 1) recordPlan(plan);
        replaceTargets(plan);
        for (const auto& [dir, folder] : folders_) syncFolder(dir);
        committed_ = true;
    }
    release();
}

// Before anything is replaced, each existing target gets a second name in the staging folder.
void FileBatch::keepOldTargets(std::vector<Replacement>& plan) {
    for (auto& file : files_) {
        if (!file->replaces()) continue;
        Replacement r{file.get(), {}};
        const std::string& target = file->destination().path;
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) {
            r.backup = file->path() + ".old";
            if (const int error = keepOld(target, r.backup))
                throw fileError(txt::kRenameFailed, file->target(), error);
        }
        plan.push_back(std::move(r));
    }
}

// Every staging folder holds the whole plan: the next writer in any of the folders completes it.
void FileBatch::recordPlan(const std::vector<Replacement>& plan) {
    std::vector<JournalEntry> entries;
    for (const Replacement& r : plan)
        entries.push_back({absolute(r.file->path()), absolute(r.file->destination().path),
                           r.backup.empty() ? std::string() : absolute(r.backup)});
    for (const auto& [dir, folder] : folders_) writeJournal(folder, entries);
}

// Renames the new files over their targets; when one fails, the targets already replaced get their old
// files back (or go again, when they did not exist).
void FileBatch::replaceTargets(const std::vector<Replacement>& plan) {
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const StagedFile& file = *plan[i].file;
        if (::rename(file.path().c_str(), file.destination().path.c_str()) == 0) {
            if (onReplaced_) onReplaced_(i + 1);
            continue;
        }
        const int error = errno;
        for (std::size_t j = i; j-- > 0;) {
            const Replacement& done = plan[j];
            if (done.backup.empty())
                ::unlink(done.file->destination().path.c_str());
            else
                ::rename(done.backup.c_str(), done.file->destination().path.c_str());
        }
        throw fileError(txt::kRenameFailed, file.target(), error);
    }
}

void FileBatch::release() {
    for (const auto& [dir, folder] : folders_) staging_.remove(folder);
    folders_.clear();
}
