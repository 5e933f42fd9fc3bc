#include "io/FileBatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/Messages.h"
#include "core/mStruct.h"
#include "io/FileError.h"

namespace fs = std::filesystem;

namespace {

// The folder of a target without its trailing '/', "." for a bare name.
std::string folderOf(const std::string& target) {
    std::string dir(folderPart(target));
    if (dir.empty()) return ".";
    if (dir.size() > 1) dir.pop_back();
    return dir;
}

// A second name for the old target, so that it can be put back: a hard link, or a copy where the file
// system has no links. Returns 0 or the error number.
int keepOld(const std::string& target, const std::string& backup) {
    if (::link(target.c_str(), backup.c_str()) == 0) return 0;
    std::error_code ec;
    if (fs::is_symlink(target, ec))
        fs::copy_symlink(target, backup, ec);
    else
        fs::copy_file(target, backup, ec);
    return ec ? ec.value() : 0;
}

}  // namespace

FileBatch::FileBatch() : own_(std::make_unique<StagingFolders>()), staging_(*own_) {}

FileBatch::FileBatch(StagingFolders& staging) : staging_(staging) {}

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
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) throw fileError(txt::kWriteFailed, target, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        files_.push_back(std::make_unique<StagedFile>(target, target, false));
        return *files_.back();
    }
    const std::string folder = folderFor(folderOf(target), target);
    const std::string path =
        folder + "/" + std::to_string(files_.size()) + "." + std::string(fileNamePart(target));
    files_.push_back(std::make_unique<StagedFile>(target, path, true, exists ? int(st.st_mode & 07777) : -1));
    return *files_.back();
}

void FileBatch::commit() {
    for (auto& file : files_) file->finish();
    {
        const auto hold = staging_.hold();
        std::vector<Replacement> plan;
        keepOldTargets(plan);
        replaceTargets(plan);
        committed_ = true;
    }
    release();
}

// Before anything is replaced, each existing target gets a second name in the staging folder.
void FileBatch::keepOldTargets(std::vector<Replacement>& plan) {
    for (auto& file : files_) {
        if (!file->replaces()) continue;
        Replacement r{file.get(), {}};
        struct stat st {};
        if (::lstat(file->target().c_str(), &st) == 0) {
            r.backup = file->path() + ".old";
            if (const int error = keepOld(file->target(), r.backup))
                throw fileError(txt::kRenameFailed, file->target(), error);
        }
        plan.push_back(std::move(r));
    }
}

// Renames the new files over their targets; when one fails, the targets already replaced get their old
// files back (or go again, when they did not exist).
void FileBatch::replaceTargets(const std::vector<Replacement>& plan) {
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const StagedFile& file = *plan[i].file;
        if (::rename(file.path().c_str(), file.target().c_str()) == 0) continue;
        const int error = errno;
        for (std::size_t j = i; j-- > 0;) {
            const Replacement& done = plan[j];
            if (done.backup.empty())
                ::unlink(done.file->target().c_str());
            else
                ::rename(done.backup.c_str(), done.file->target().c_str());
        }
        throw fileError(txt::kRenameFailed, file.target(), error);
    }
}

void FileBatch::release() {
    for (const auto& [dir, folder] : folders_) staging_.remove(folder);
    folders_.clear();
}
