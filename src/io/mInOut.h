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

    // The continuous flags of the file's first line ("Continous={"), or none.
    std::optional<Flags> readContinuous(int cols) const;

  private:
    std::string fileName_;
};
