#pragma once
// FileBatch: the files of one save (a dataset and its ".names" file, a training and a test document),
// written into private staging folders beside their targets and put in place together on commit: every
// target is replaced, or none (a failure puts back what was already replaced; a writer killed between two
// renames is completed by the next one from the journal it leaves, CommitJournal.h). Without commit no
// target is touched and the staging is removed. A target that is a link is written through to the file it
// names; a target that is not a regular file (a device such as /dev/null, a pipe, "-" for the standard
// output) cannot be replaced: it is written in place (Destination.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "io/StagedFile.h"
#include "io/StagingFolders.h"

class FileBatch {
  public:
    // Staging in folders of the default prefix. force: the save goes ahead where it would otherwise be
    // refused (SaveRefused): over a read-only target, with cells that will not read back the same.
    explicit FileBatch(bool force = false);
    explicit FileBatch(StagingFolders& staging, bool force = false);
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    bool forced() const { return force_; }
    // Where a target would go, every link followed (a message naming the target when the way fails).
    static Destination destinationOf(const std::string& target) { return resolveDestination(target); }
    // The file that will replace target (valid as long as the batch). Throws a message naming target and
    // the cause when it cannot be made: a folder in the way, a missing folder, no permission, a file of
    // the batch already going there; and SaveRefused, unless forced, for a read-only target.
    StagedFile& add(const std::string& target);
    // Finishes every file and replaces the targets, all of them or none. A replaced file keeps its owner,
    // group and permissions where the process may set them; new files and their folders are on the disk
    // before the first rename. Throws a message naming the file and the cause.
    void commit();

    // Called after each target is replaced, with how many are (tests stop the writer there).
    void onReplaced(std::function<void(std::size_t)> observer) { onReplaced_ = std::move(observer); }

  private:
    struct Replacement {
        StagedFile* file;
        std::string backup;  // a second name of the old target, empty when it did not exist
    };

    std::string folderFor(const std::string& dir, const std::string& target);
    void keepOldTargets(std::vector<Replacement>& plan);
    void recordPlan(const std::vector<Replacement>& plan);
    void replaceTargets(const std::vector<Replacement>& plan);
    void release();

    std::unique_ptr<StagingFolders> own_;
    StagingFolders& staging_;
    bool force_;
    std::vector<std::unique_ptr<StagedFile>> files_;
    std::vector<std::pair<std::string, std::string>> folders_;  // target folder, its staging folder
    std::function<void(std::size_t)> onReplaced_;
    bool committed_ = false;
};
