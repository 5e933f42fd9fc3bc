// The worker pool that the reader, the engine, the statistics and the writer share their work on: every
// part runs once, a failure is reported as a plain loop would report it, turns come in order. Run under
// the thread sanitizer by ./test (build/tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/WorkerPool.h"

namespace {

TEST(WorkerPool, RunsEveryPartOnceWhateverTheThreads) {
    for (unsigned threads : {1u, 2u, 4u, 9u}) {
        WorkerPool pool(threads);
        for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(1000)}) {
            std::vector<std::atomic<int>> runs(count);
            pool.forEach(count, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " " << i;
        }
    }
}

TEST(WorkerPool, OneThreadRunsThePartsInOrderOnTheCaller) {
    WorkerPool pool(1);
    std::vector<std::size_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    pool.forEach(5, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(WorkerPool, SharesThePartsAmongItsThreads) {
    WorkerPool pool(3);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting{0};
    // Each of the first three parts waits until three parts run at once.
    pool.forEach(3, [&](std::size_t) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.insert(std::this_thread::get_id());
        }
        ++waiting;
        while (waiting.load() < 3) std::this_thread::yield();
    });
    EXPECT_EQ(seen.size(), 3u);
}

// As in a loop: the first part that threw is the one reported, and every part before it has run.
TEST(WorkerPool, ReportsTheFirstFailureAfterEveryPartBeforeIt) {
    for (unsigned threads : {1u, 4u}) {
        WorkerPool pool(threads);
        std::vector<std::atomic<int>> runs(200);
        try {
            pool.forEach(runs.size(), [&](std::size_t i) {
                ++runs[i];
                if (i == 57 || i == 90 || i == 150) throw std::runtime_error("part " + std::to_string(i));
            });
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "part 57");
        }
        for (std::size_t i = 0; i <= 57; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " " << i;
        if (threads == 1) {
            for (std::size_t i = 58; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 0) << i;
        }
        // The pool works on afterwards.
        std::atomic<int> total{0};
        pool.forEach(10, [&](std::size_t) { ++total; });
        EXPECT_EQ(total.load(), 10);
    }
}

TEST(WorkerPool, APartMayAskForMoreParts) {
    WorkerPool pool(4);
    std::atomic<int> inner{0};
    pool.forEach(6, [&](std::size_t) { pool.forEach(5, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner.load(), 30);
}

TEST(TurnOrder, TurnsComeInOrder) {
    WorkerPool pool(4);
    TurnOrder turns;
    std::vector<std::size_t> order;
    pool.forEach(300, [&](std::size_t i) {
        TurnOrder::Turn turn(turns, i);
        ASSERT_TRUE(turn.wait());
        order.push_back(i);
        turn.pass();
    });
    ASSERT_EQ(order.size(), 300u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

// A part that throws before its turn ends the order there: the parts after it give up instead of waiting
// for ever, those before it take their turns.
TEST(TurnOrder, AFailedPartEndsTheOrder) {
    WorkerPool pool(4);
    TurnOrder turns;
    std::atomic<int> taken{0};
    EXPECT_THROW(pool.forEach(100,
                              [&](std::size_t i) {
                                  TurnOrder::Turn turn(turns, i);
                                  if (i == 20) throw std::runtime_error("failed");
                                  if (!turn.wait()) return;
                                  ++taken;
                                  turn.pass();
                              }),
                 std::runtime_error);
    EXPECT_EQ(taken.load(), 20);
}

TEST(Spares, NoMoreObjectsThanPartsAtOnce) {
    WorkerPool pool(3);
    Spares<std::vector<int>> spares;
    std::atomic<int> made{0};
    pool.forEach(500, [&](std::size_t i) {
        const auto s = spares.take([&] {
            ++made;
            return std::make_unique<std::vector<int>>();
        });
        s->push_back(int(i));
    });
    EXPECT_GE(made.load(), 1);
    EXPECT_LE(made.load(), 3);
}

}  // namespace

namespace {

// Pieces handed in out of order are used in order, each once, with no more than `ahead` of them waiting.
TEST(InOrder, UsesThePiecesInTheirOrder) {
    WorkerPool pool(4);
    std::vector<int> used;
    std::atomic<int> waiting{0}, most{0};
    InOrder<int> order(3, [&](std::size_t i, int& piece) {
        EXPECT_EQ(piece, int(i) * 10);
        used.push_back(piece);
        --waiting;
    });
    pool.forEach(500, [&](std::size_t i) {
        if (i % 7 == 0) std::this_thread::yield();
        const int now = ++waiting;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        order.handIn(i, int(i) * 10);
    });
    ASSERT_EQ(used.size(), 500u);
    for (std::size_t i = 0; i < used.size(); ++i) EXPECT_EQ(used[i], int(i) * 10);
    EXPECT_LE(most.load(), 3 + 4 + 1);  // those waiting, one held by each thread, one being used
}

// A use that fails ends the order: its part gets the exception, and no part waits for ever.
TEST(InOrder, AFailedUseEndsTheOrder) {
    WorkerPool pool(4);
    std::atomic<int> used{0};
    InOrder<int> order(2, [&](std::size_t i, int&) {
        if (i == 40) throw std::runtime_error("disk full");
        ++used;
    });
    EXPECT_THROW(pool.forEach(300, [&](std::size_t i) { order.handIn(i, 0); }), std::runtime_error);
    EXPECT_EQ(used.load(), 40);
}

}  // namespace
