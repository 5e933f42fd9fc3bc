#pragma once
// The journal of a commit that replaces several targets: before the first rename, every staging folder of
// the batch gets a list of the renames to come (the new file, its target, the second name of the old
// target), written to the disk. When the writer is killed between two renames, the next writer that
// stages in one of those folders (removeStaleStaging) completes the commit from the journal, so that the
// targets end up all new, as the killed run meant them, instead of half new and half old.
#include <string>
#include <vector>

struct JournalEntry {
    std::string staged;  // the new file, an absolute path
    std::string target;  // the file it replaces, an absolute path
    std::string backup;  // the old target's second name, empty when there was no old target
};

inline constexpr const char* kJournalName = "journal";

// Writes the journal into the folder and puts it (and the folder's entries) on the disk. Throws the
// message naming the first target when it cannot.
void writeJournal(const std::string& folder, const std::vector<JournalEntry>& entries);

// Completes the commit that the folder's journal records: each new file still staged replaces its target,
// as long as the target is still the old file (or still absent); a target changed since is left alone.
// Returns the targets replaced now; nothing when the folder holds no journal, or one cut short (its renames
// never began).
std::vector<std::string> completeJournal(const std::string& folder);

// Puts a folder's entries (new names, renames) on the disk; errors are ignored.
void syncFolder(const std::string& folder);
