// engine/ui/ui_event.h: listener lists for UI callbacks (button clicks, value changes).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/time/detail/safe_call.h"

namespace engine {

// Listeners run in the order added. A listener that throws is logged and the rest still run. Listeners added
// or removed while the event runs take effect from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // A copy (a cloned component) starts with no listeners: listeners capture the original's owners.
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for RemoveListener; 0 when the listener is empty (nothing is added).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back({++nextId_, std::move(listener)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> copy = listeners_;  // safe against listeners editing the list
        for (const Entry& e : copy) detail::SafeCall("ui", e.fn, args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace engine
