#pragma once
// FileBatch: the files of one save (a dataset and its ".names" file, a training and a test document),
// written into private staging folders beside their targets and put in place together on commit: every
// target is replaced, or none (a failure puts back what was already replaced). Without commit no target
// is touched and the staging is removed. A target that exists and is neither a regular file nor a folder
// (a device such as /dev/null, a pipe) cannot be replaced: it is written in place.
#include <memory>
#include <string>
#include <vector>

#include "io/StagedFile.h"
#include "io/StagingFolders.h"

class FileBatch {
  public:
    // Staging in folders of the default prefix.
    FileBatch();
    explicit FileBatch(StagingFolders& staging);
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // The file that will replace target (valid as long as the batch). Throws a message naming target and
    // the cause when it cannot be made: a folder in the way, a missing folder, no permission.
    StagedFile& add(const std::string& target);
    // Finishes every file and replaces the targets, all of them or none. A replaced file keeps its
    // permissions. Throws a message naming the file and the cause.
    void commit();

  private:
    struct Replacement {
        StagedFile* file;
        std::string backup;  // a second name of the old target, empty when it did not exist
    };

    std::string folderFor(const std::string& dir, const std::string& target);
    void keepOldTargets(std::vector<Replacement>& plan);
    void replaceTargets(const std::vector<Replacement>& plan);
    void release();

    std::unique_ptr<StagingFolders> own_;
    StagingFolders& staging_;
    std::vector<std::unique_ptr<StagedFile>> files_;
    std::vector<std::pair<std::string, std::string>> folders_;  // target folder, its staging folder
    bool committed_ = false;
};
