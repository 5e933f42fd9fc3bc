#pragma once
// mInOut: one read or one write of a dataset file, done by the constructor.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mDane.h"

using Flags = std::vector<unsigned char>;

class mInOut {
  public:
    // table->option.saveMode 0: reads the file; the new table replaces *table as soon as it is built, so
    // after a failure table still names a valid table (the old one, or the new partly filled one).
    // saveMode 1: writes *table to the file (with the ".names" file first for C4.5).
    // Every failure is thrown as a TextMessage.
    mInOut(std::string fileName, std::unique_ptr<mDane>& table, std::atomic<int>& progressPos,
           std::atomic<int>& progressMax, const Flags* continuous = nullptr,
           const std::vector<int>* valueCounts = nullptr);

    // After a read: the continuous flags of the file's first line ("Continous={"), one for each of cols
    // columns, or none.
    std::optional<Flags> readContinuous(int cols) const;
    // What the user should be told (Windows-1250 texts): after a read, a file that holds fewer vectors than
    // it announces (the table read is complete as it stands); after a write, cells that the layout cannot
    // carry (the file is written all the same).
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    std::string fileName_;
    std::optional<Flags> continuous_;  // of the table read
    std::vector<std::string> warnings_;
};
