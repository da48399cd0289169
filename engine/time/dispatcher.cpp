#include "engine/time/dispatcher.h"

#include <utility>

#include "engine/time/detail/safe_call.h"

namespace engine {

void Dispatcher::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

int Dispatcher::Drain() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(queue_);  // the lock is held only for the swap, never while work runs
    }
    const int n = static_cast<int>(running_.size());
    for (auto& fn : running_) detail::SafeCall("dispatcher", fn);
    running_.clear();
    return n;
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
