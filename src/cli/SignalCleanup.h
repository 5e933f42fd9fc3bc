#pragma once
// SignalCleanup: while it lives, SIGINT and SIGTERM end the batch tool only after its staging folders are
// removed, so that an interrupted run leaves no partial output beside its targets. A thread of its own
// takes the signals; it waits while a batch replaces its targets, then ends the process as the signal
// would have. A signal that the tool was started to ignore stays ignored. Made before any other thread.
#include <signal.h>

#include <mutex>
#include <thread>

#include "io/StagingFolders.h"

class SignalCleanup {
  public:
    explicit SignalCleanup(StagingFolders& staging);
    ~SignalCleanup();
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

  private:
    void takeSignals();

    StagingFolders& staging_;
    sigset_t signals_{};
    std::mutex mutex_;
    bool stopping_ = false;
    std::thread thread_;
};
