#include "core/WorkerPool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <system_error>
#include <utility>

WorkerPool::WorkerPool(unsigned threads) : threads_(std::max(threads, 1u)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

unsigned WorkerPool::machineThreads() {
    return std::max(std::thread::hardware_concurrency(), 1u);
}

void WorkerPool::forEach(std::size_t count, const std::function<void(std::size_t)>& part) {
    bool idle = false;
    if (threads_ == 1 || count <= 1 || !running_.compare_exchange_strong(idle, true)) {
        for (std::size_t i = 0; i < count; ++i) part(i);
        return;
    }
    struct Release {
        std::atomic<bool>& running;
        ~Release() { running = false; }
    } release{running_};
    if (workers_.empty()) start();
    auto job = std::make_shared<Job>();
    job->part = &part;
    job->count = count;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = job;
        ++generation_;
    }
    wake_.notify_all();
    take(*job);
    // The error leaves the job here: a worker may still hold the job after this returns, and the
    // exception it carries must not be freed on that worker while the caller reads it.
    std::exception_ptr error;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return job->finished.load() == count; });
        job_.reset();
        error = std::exchange(job->error, nullptr);
    }
    if (error) std::rethrow_exception(error);
}

// As many workers as asked for, or as the system gives: the parts do not depend on how many run them. The
// workers run at the scheduling policy and priority of the thread that starts them (a task of low
// priority keeps it on every thread).
void WorkerPool::start() {
    int policy = SCHED_OTHER;
    sched_param priority{};
    const bool known = ::pthread_getschedparam(::pthread_self(), &policy, &priority) == 0;
    workers_.reserve(threads_ - 1);
    try {
        for (unsigned i = 1; i < threads_; ++i) {
            workers_.emplace_back([this] { work(); });
            if (known) ::pthread_setschedparam(workers_.back().native_handle(), policy, &priority);
        }
    } catch (const std::system_error&) {
    }
}

void WorkerPool::work() {
    unsigned long seen = 0;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            job = job_;
        }
        if (job) take(*job);
    }
}

void WorkerPool::take(Job& job) {
    for (;;) {
        const std::size_t i = job.next.fetch_add(1);
        if (i >= job.count) return;
        if (i < job.failedAt.load()) {
            try {
                (*job.part)(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (i < job.failedAt.load()) {
                    job.failedAt = i;
                    job.error = std::current_exception();
                }
            }
        }
        if (job.finished.fetch_add(1) + 1 == job.count) {
            std::lock_guard<std::mutex> lock(mutex_);
            done_.notify_all();
        }
    }
}

bool TurnOrder::Turn::wait() {
    std::unique_lock<std::mutex> lock(order_.mutex_);
    order_.changed_.wait(lock, [&] { return number_ >= order_.end_ || order_.next_ == number_; });
    return number_ < order_.end_;
}

void TurnOrder::Turn::pass() {
    {
        std::lock_guard<std::mutex> lock(order_.mutex_);
        order_.next_ = number_ + 1;
        passed_ = true;
    }
    order_.changed_.notify_all();
}

void TurnOrder::endAt(std::size_t number) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        end_ = std::min(end_, number);
    }
    changed_.notify_all();
}
