#include "engine/time/dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Dispatcher;

TEST(Dispatcher, DrainRunsWhatWasPostedInOrderAndLeavesLaterPostsForNextFrame) {
    Dispatcher d;
    std::vector<int> ran;
    d.Post([&] {
        ran.push_back(1);
        d.Post([&] { ran.push_back(3); });  // posted during the drain: next frame
    });
    d.Post([&] { ran.push_back(2); });
    d.Post(nullptr);  // ignored
    EXPECT_EQ(d.Pending(), 2u);
    EXPECT_EQ(d.Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.Pending(), 1u);
    EXPECT_EQ(d.Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.Drain(), 0);
}

TEST(Dispatcher, ThrowingTaskIsLoggedAndTheRestStillRun) {
    engine::LogCapture log;
    Dispatcher d;
    int ran = 0;
    d.Post([] { throw std::runtime_error("task broke"); });
    d.Post([&] { ++ran; });
    d.Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count("task broke"), 1);
}

// Several workers post while the main thread drains: every task runs exactly once, on the main thread, and
// each worker's tasks keep their order. Run it under the sanitizer builds (ASan here, TSan by hand).
TEST(Dispatcher, PostsFromManyThreadsAllRunOnceInPerThreadOrder) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 5000;
    Dispatcher d;
    std::vector<int> lastSeen(kThreads, -1);
    std::atomic<int> outOfOrder{0};
    int ran = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                d.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) offMain.fetch_add(1);
                    if (i != lastSeen[t] + 1) outOfOrder.fetch_add(1);
                    lastSeen[t] = i;
                    ++ran;
                });
            }
            finished.fetch_add(1);
        });
    }
    while (finished.load() < kThreads) d.Drain();
    for (auto& w : workers) w.join();
    d.Drain();
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(outOfOrder.load(), 0);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(d.Pending(), 0u);
}

}  // namespace
