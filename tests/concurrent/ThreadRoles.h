#pragma once
// The threads of the desktop program, without Qt: a progress display that polls a document's counters on a
// thread of its own while a worker changes the document, and a user-interface thread to which a worker
// hands work and waits for it (as a blocking queued call does).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <queue>
#include <thread>

#include "dataset/mApp.h"

// Reads progressMax and progressPos of a document until destroyed, as the progress task does, and keeps
// the highest position it saw once a maximum was set.
class ProgressPoller {
  public:
    explicit ProgressPoller(const mApp& doc)
        : thread_([this, &doc] {
              while (!stop_.load()) {
                  const int maximum = doc.progressMax.load(), position = doc.progressPos.load();
                  if (maximum > 0 && position > highest_.load()) highest_.store(position);
                  std::this_thread::yield();
              }
          }) {}
    ~ProgressPoller() {
        stop_.store(true);
        thread_.join();
    }
    ProgressPoller(const ProgressPoller&) = delete;
    ProgressPoller& operator=(const ProgressPoller&) = delete;

    int highest() const { return highest_.load(); }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<int> highest_{0};
    std::thread thread_;
};

// Runs the closures handed to it one after another on its own thread; call() returns once its closure ran.
class UiThread {
  public:
    UiThread() : thread_([this] { loop(); }) {}
    ~UiThread() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    void call(const std::function<void()>& f) {
        std::packaged_task<void()> task(f);
        std::future<void> finished = task.get_future();
        {
            std::lock_guard lock(mutex_);
            queue_.push(std::move(task));
        }
        wake_.notify_one();
        finished.get();
    }

  private:
    void loop() {
        for (;;) {
            std::packaged_task<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return done_ || !queue_.empty(); });
                if (queue_.empty()) return;
                task = std::move(queue_.front());
                queue_.pop();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::queue<std::packaged_task<void()>> queue_;
    bool done_ = false;
    std::thread thread_;
};
