#pragma once
// WorkerPool: a few worker threads that share the pieces of one piece of work with the thread that asks
// for it. The number of threads is given by whoever owns the pool (a command line option, the machine's
// processors); one thread means no worker at all: every piece runs on the caller, in order, as a plain
// loop would run it. The workers are started on the first piece of work that has more than one part and
// joined when the pool is destroyed.
//
// Work is split so that its result does not depend on how the parts were scheduled: forEach runs part i
// for every i, each part writing only what is its own (a column, a block of rows), and the caller puts
// the parts together in order afterwards.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
  public:
    // threads: how many threads take part, the caller included (0 counts as 1).
    explicit WorkerPool(unsigned threads = 1);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned threads() const { return threads_; }
    // The processors of this machine (at least 1): the default size of a pool.
    static unsigned machineThreads();

    // Runs part(i) for every i in [0, count) and returns when all have ended. Parts are handed out in
    // increasing order. When a part throws, the parts after it that have not started are skipped, and the
    // exception of the first part that threw is rethrown here: every part before it has run, as in a plain
    // loop. Called from inside a part, the parts run on the calling thread.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& part);

  private:
    // One call of forEach. A worker that wakes late may still hold it after the call has returned; it
    // then finds no part left.
    struct Job {
        const std::function<void(std::size_t)>* part = nullptr;
        std::size_t count = 0;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> finished{0};  // parts run or skipped
        std::atomic<std::size_t> failedAt{kNone};
        std::exception_ptr error;  // of the part failedAt, under mutex_
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    void start();
    void work();
    // Runs parts of the job until none is left.
    void take(Job& job);

    unsigned threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a new job, or the end
    std::condition_variable done_;  // the last part of the job ended
    std::shared_ptr<Job> job_;      // under mutex_
    unsigned long generation_ = 0;  // jobs handed out so far, under mutex_
    bool stopping_ = false;         // under mutex_
    std::atomic<bool> running_{false};
};

// part(i) for every i in [0, count): on the pool, or in order on this thread when there is none.
inline void forEachPart(WorkerPool* pool, std::size_t count, const std::function<void(std::size_t)>& part) {
    if (pool) return pool->forEach(count, part);
    for (std::size_t i = 0; i < count; ++i) part(i);
}

// Turns taken in the order 0, 1, 2, ... by the parts of one forEach (each writing its piece of a file, say):
// part i waits until part i - 1 has passed its turn. A part that leaves without passing (it threw) ends the
// order there: the parts after it are told so and give up; those before it take their turns as before.
class TurnOrder {
  public:
    class Turn {
      public:
        Turn(TurnOrder& order, std::size_t number) : order_(order), number_(number) {}
        ~Turn() {
            if (!passed_) order_.endAt(number_);
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        // Waits for this turn; false when the order ended before it came.
        bool wait();
        void pass();

      private:
        TurnOrder& order_;
        std::size_t number_;
        bool passed_ = false;
    };

  private:
    void endAt(std::size_t number);
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;                            // under mutex_
    std::size_t end_ = static_cast<std::size_t>(-1);  // no turn from this one on, under mutex_
};

// Scratch objects that the parts of a forEach take and give back, so that a few of them (no more than
// the parts running at once) serve every part: storage that one part leaves is reused by the next.
template <typename T>
class Spares {
  public:
    class Lease {
      public:
        Lease(Spares& spares, std::unique_ptr<T> object) : spares_(spares), object_(std::move(object)) {}
        ~Lease() { spares_.giveBack(std::move(object_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T& operator*() const { return *object_; }
        T* operator->() const { return object_.get(); }

      private:
        Spares& spares_;
        std::unique_ptr<T> object_;
    };

    // A spare object, or a new one made by make(), owned by the caller until it gives it back.
    template <typename Make>
    std::unique_ptr<T> takeOwned(Make make) {
        std::unique_ptr<T> object;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!spare_.empty()) object = std::move(spare_.back()), spare_.pop_back();
        }
        return object ? std::move(object) : make();
    }
    void giveBack(std::unique_ptr<T> object) {
        if (!object) return;
        std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(object));
    }

    // A spare object, or a new one made by make().
    template <typename Make>
    Lease take(Make make) {
        std::unique_ptr<T> object;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!spare_.empty()) object = std::move(spare_.back()), spare_.pop_back();
        }
        if (!object) object = make();
        return Lease(*this, std::move(object));
    }
    Lease take() {
        return take([] { return std::make_unique<T>(); });
    }

  private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> spare_;
};

// Pieces made beside each other by the parts of a forEach and used up in their order (written to a file,
// say): each part hands its piece in when it is made, and whoever hands in the piece that is next uses it
// and every piece after it that is already in, while the others go on making pieces. When `ahead` pieces
// wait, a part that hands in one more waits until fewer do. A use that throws ends the order: the
// exception goes to the part that used the piece, and the pieces after it are dropped.
template <typename Piece>
class InOrder {
  public:
    using Use = std::function<void(std::size_t, Piece&)>;
    InOrder(std::size_t ahead, Use use) : ahead_(ahead < 1 ? 1 : ahead), use_(std::move(use)) {}

    // Piece number i (each number once). Returns the pieces this call used, for their storage to be
    // used again.
    std::vector<Piece> handIn(std::size_t i, Piece piece) {
        std::vector<Piece> used;
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return failed_ || i < next_ + ahead_ || i == next_; });
        if (failed_) return used;
        waiting_.emplace_back(i, std::move(piece));
        while (!using_) {
            auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                   [&](const auto& w) { return w.first == next_; });
            if (it == waiting_.end()) break;
            Piece now = std::move(it->second);
            waiting_.erase(it);
            using_ = true;
            lock.unlock();
            try {
                use_(next_, now);
            } catch (...) {
                lock.lock();
                failed_ = true;
                using_ = false;
                changed_.notify_all();
                throw;
            }
            used.push_back(std::move(now));
            lock.lock();
            using_ = false;
            ++next_;
            changed_.notify_all();
        }
        return used;
    }
    // The work failed elsewhere: no part waits any more, and nothing more is used.
    void fail() {
        std::lock_guard<std::mutex> lock(mutex_);
        failed_ = true;
        changed_.notify_all();
    }

  private:
    std::size_t ahead_;
    Use use_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<std::size_t, Piece>> waiting_;  // under mutex_
    std::size_t next_ = 0;                                // under mutex_
    bool using_ = false;                                  // under mutex_
    bool failed_ = false;                                 // under mutex_
};
