// engine/time/worker_pool.h: a small fixed pool of worker threads for blocking work (file reads, decoding),
// and the process-wide count of background tasks that a headless frame waits for, so runs stay frame-exact.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Every task running off the main thread (pool tasks, HTTP transfers) holds one of these while it runs.
// A headless runtime calls WaitIdle before the frame's dispatcher step, so each result lands on a fixed
// frame.
class BackgroundWork {
public:
    // Marks one task as started; the token marks it finished when it is dropped (on any thread).
    class Token {
    public:
        Token();
        ~Token();
        Token(Token&& other) noexcept : live_(other.live_) { other.live_ = false; }
        Token& operator=(Token&&) = delete;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;

    private:
        bool live_ = true;
    };
    // Blocks until no task is running, or until giveUp (checked every few milliseconds) says to stop waiting,
    // as on a quit request. Main thread; returns at once when no task is running.
    static void WaitIdle(const std::function<bool()>& giveUp = {});
    [[nodiscard]] static std::size_t Running();
};

// A fixed set of threads that run queued tasks in submission order. Threads start on the first Submit. The
// destructor sets the stop flag, drops tasks that have not started and joins the threads; a task never blocks
// for ever (callers make sure of it), so teardown is bounded.
class WorkerPool {
public:
    static constexpr int kDefaultThreads = 4;
    explicit WorkerPool(int threads = kDefaultThreads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues fn; the future holds its result, or a broken promise when the pool stopped first. fn must not
    // throw (an exception is kept in the future, never rethrown on the worker).
    template <class F>
    [[nodiscard]] auto Submit(F fn) -> std::future<decltype(fn())> {
        using R = decltype(fn());
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
        std::future<R> result = task->get_future();
        Enqueue([task] { (*task)(); });
        return result;
    }
    [[nodiscard]] int ThreadCount() const { return threadCount_; }

private:
    void Enqueue(std::function<void()> job);
    void RunWorker();

    struct Job {
        std::function<void()> run;
        BackgroundWork::Token token;
    };
    int threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> queue_;  // guarded by mutex_; front is next
    std::size_t head_ = 0;    // guarded by mutex_
    bool stop_ = false;       // guarded by mutex_
    std::vector<std::thread> threads_;
};

}  // namespace engine
