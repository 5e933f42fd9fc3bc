#pragma once
// The progress of a running load, save or transformation: units handled and units in all (0: not known
// yet). The working thread writes the counters; another thread reads them, without locking, for display.
#include <atomic>

struct Progress {
    std::atomic<int> progressPos{0};
    std::atomic<int> progressMax{0};
};
