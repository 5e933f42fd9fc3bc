#include "cli/SignalCleanup.h"

#include <pthread.h>
#include <unistd.h>

SignalCleanup::SignalCleanup(StagingFolders& staging) : staging_(staging) {
    sigemptyset(&signals_);
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction now {};
        if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) sigaddset(&signals_, sig);
    }
    if (!sigismember(&signals_, SIGINT) && !sigismember(&signals_, SIGTERM)) return;
    ::pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    thread_ = std::thread([this] { takeSignals(); });
}

// The run is over: the thread is woken with a signal of its set and told to end. The signals stay blocked,
// so one that comes now finds the outputs in place and ends nothing.
SignalCleanup::~SignalCleanup() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ::pthread_kill(thread_.native_handle(), sigismember(&signals_, SIGTERM) ? SIGTERM : SIGINT);
    thread_.join();
}

void SignalCleanup::takeSignals() {
    for (;;) {
        int sig = 0;
        if (::sigwait(&signals_, &sig) != 0) continue;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        const auto held = staging_.removeAll();  // kept until the process ends
        ::signal(sig, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        ::raise(sig);
        ::_exit(128 + sig);
    }
}
