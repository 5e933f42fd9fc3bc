#pragma once
// StagingFolders: the private folders in which files are written beside their targets before they
// replace them, named ".PREFIX-PID-XXXXXX" (PREFIX the program's, PID the writing process's). The first
// folder made in a folder removes the stale ones found there first (removeStaleStaging), after completing
// the commit that a killed writer's journal records (CommitJournal.h). Another thread
// (the batch tool's signal handler) may remove every folder at once with removeAll; it waits while a
// batch replaces its targets.
#include <ctime>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class StagingFolders {
  public:
    explicit StagingFolders(std::string prefix = "morvel");
    StagingFolders(const StagingFolders&) = delete;
    StagingFolders& operator=(const StagingFolders&) = delete;

    // A new, empty folder in dir ("." for the working folder). target names the file in the message when
    // the folder cannot be made.
    std::string create(const std::string& dir, const std::string& target);
    // Removes the folder with everything in it.
    void remove(const std::string& folder);
    // Held while a batch replaces its targets.
    std::unique_lock<std::mutex> hold() { return std::unique_lock(mutex_); }
    // Removes every folder made here and not removed yet, and keeps the lock, so that nothing is staged or
    // replaced afterwards: for a process about to end.
    [[nodiscard]] std::unique_lock<std::mutex> removeAll();

    const std::string& prefix() const { return prefix_; }
    // The targets that commits of killed writers replaced while stale staging was removed, since the last
    // call.
    std::vector<std::string> takeCompleted();

  private:
    std::string prefix_;
    timespec start_{};
    std::mutex mutex_;
    std::vector<std::string> folders_;
    std::set<std::string> cleaned_;  // folders already rid of stale staging
    std::vector<std::string> completed_;
};

// Removes the stale staging folders of prefix in dir: named as above, real folders owned by this user,
// last changed before `before`, whose process no longer runs (a writer that was killed). A folder's journal
// is completed first; the targets it replaced are added to completed when given. Returns how many folders
// went.
int removeStaleStaging(const std::string& dir, const std::string& prefix, const timespec& before,
                       std::vector<std::string>* completed = nullptr);
