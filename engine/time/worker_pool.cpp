/*
 * Runs queued jobs on worker threads and keeps a process-wide count of unfinished work. A job gets
 * its token in Enqueue, so it counts from queueing until its worker is done with it or the pool
 * drops it, and WaitIdle sleeps on that count. Tokens are made and dropped while a pool's mutex is
 * held, so the lock order is pool mutex first, counter mutex second.
 */
#include "engine/time/worker_pool.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

struct WorkCount {
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t running = 0;
};
WorkCount& Count() {
    // Never destroyed: worker threads of static owners may finish during static destruction.
    static auto* count = new WorkCount();
    return *count;
}

}  // namespace

BackgroundWork::Token::Token() {
    std::lock_guard lock(Count().mutex);
    ++Count().running;
}

BackgroundWork::Token::~Token() {
    if (!live_) return;
    WorkCount& c = Count();
    std::lock_guard lock(c.mutex);
    if (--c.running == 0) c.idle.notify_all();
}

void BackgroundWork::WaitIdle(const std::function<bool()>& giveUp) {
    WorkCount& c = Count();
    std::unique_lock lock(c.mutex);
    if (!giveUp) {
        c.idle.wait(lock, [&] { return c.running == 0; });
        return;
    }
    while (!c.idle.wait_for(lock, std::chrono::milliseconds(5), [&] { return c.running == 0; })) {
        // Unlocked during the callback, so giveUp may itself start or end tokens.
        lock.unlock();
        const bool stop = giveUp();
        lock.lock();
        if (stop) return;
    }
}

std::size_t BackgroundWork::Running() {
    std::lock_guard lock(Count().mutex);
    return Count().running;
}

WorkerPool::WorkerPool(int threads) : threadCount_(std::max(threads, 1)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker between its check and its sleep cannot miss the notify
        // below.
        stop_ = true;
        // Tasks not started are dropped: their futures report a broken promise, their tokens end here.
        queue_.clear();
        head_ = 0;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        queue_.push_back({std::move(job), BackgroundWork::Token()});
        if (threads_.empty()) {
            threads_.reserve(static_cast<std::size_t>(threadCount_));
            for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { RunWorker(); });
        }
    }
    wake_.notify_one();
}

void WorkerPool::RunWorker() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || head_ < queue_.size(); });
        if (stop_) return;
        Job job = std::move(queue_[head_]);
        // Taken jobs stay as moved-out slots until the queue drains: with three jobs head_ goes 1,
        // 2, 3, then back to 0.
        ++head_;
        if (head_ == queue_.size()) {
            queue_.clear();  // keeps its capacity
            head_ = 0;
        }
        // Lets other workers take jobs meanwhile. The token drops at the end of this pass, after
        // the future is ready.
        lock.unlock();
        job.run();  // packaged_task keeps any exception in its future
    }
}

}  // namespace engine
