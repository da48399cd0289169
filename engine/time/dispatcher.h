// engine/time/dispatcher.h: hands work from any thread to the main thread, which drains it once per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Queues fn for the main thread. Safe from any thread; an empty function is ignored.
    void Post(std::function<void()> fn);
    // Main thread only: runs, in posting order, everything posted before this call began. Work posted while
    // draining (by a callback or another thread) waits for the next Drain. Returns how many ran.
    int Drain();
    // Posted and not yet run.
    [[nodiscard]] std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;    // guarded by mutex_
    std::vector<std::function<void()>> running_;  // main thread only; kept to reuse its capacity
};

}  // namespace engine
