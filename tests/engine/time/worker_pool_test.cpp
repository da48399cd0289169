/*
 * Exercises the worker pool together with the counter of background work. One test floods three
 * threads with forty tasks and waits for idle; the other destroys a single-thread pool while one
 * task is held open and another is still queued. Both read their futures after the pool has gone
 * out of scope, so its destruction is part of what is checked.
 */
#include "engine/time/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(WorkerPool, RunsEveryTaskOnItsFewThreadsAndCountsThemUntilDone) {
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::vector<std::future<int>> results;
    {
        engine::WorkerPool pool(3);
        for (int i = 0; i < 40; ++i) {
            results.push_back(pool.Submit([i, &running, &peak] {
                const int now = ++running;
                int seen = peak.load();
                // Raises the peak to this count; a failed exchange reloads seen, so the loop also
                // ends once another thread has stored an equal or higher value.
                while (now > seen && !peak.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(1ms);
                --running;
                return i * i;
            }));
        }
        // Forty 1 ms sleeps on three threads need at least 14 ms, far longer than submitting them
        // takes.
        EXPECT_GT(engine::BackgroundWork::Running(), 0u);
        engine::BackgroundWork::WaitIdle();
        EXPECT_EQ(engine::BackgroundWork::Running(), 0u);
        // Idle means every result is in: nothing is still on its way.
        for (auto& r : results) EXPECT_EQ(r.wait_for(0s), std::future_status::ready);
    }
    for (int i = 0; i < 40; ++i) EXPECT_EQ(results[i].get(), i * i);
    EXPECT_LE(peak.load(), 3);
}

TEST(WorkerPool, StoppingDropsQueuedTasksAndAThrowingTaskOnlyFailsItsFuture) {
    std::future<void> blocked;
    std::future<void> dropped;
    std::future<int> throwing;
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    std::thread releaser;
    {
        engine::WorkerPool pool(1);
        throwing = pool.Submit([]() -> int { throw std::runtime_error("bad"); });
        blocked = pool.Submit([&release, &started] {
            started.store(true);
            while (!release.load()) std::this_thread::sleep_for(1ms);
        });
        dropped = pool.Submit([] {});
        while (!started.load()) std::this_thread::sleep_for(1ms);
        // The delay lets the pool's destructor begin while the running task is still blocked.
        releaser = std::thread([&release] {
            std::this_thread::sleep_for(50ms);
            release.store(true);
        });
    }  // stops first, then joins after the running task: the queued one never runs
    releaser.join();
    EXPECT_THROW(throwing.get(), std::runtime_error);
    EXPECT_NO_THROW(blocked.get());
    // A future whose task was discarded without a result throws from get() instead of waiting
    // forever.
    EXPECT_THROW(dropped.get(), std::future_error);
    EXPECT_EQ(engine::BackgroundWork::Running(), 0u);
}

}  // namespace
