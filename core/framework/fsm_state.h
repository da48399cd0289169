// core/framework/fsm_state.h: base of a state of a state machine, with its hooks and optional int events.
#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/framework/body_value.h"
#include "engine/core/object.h"

namespace game {

template <class Owner>
class Fsm;

template <class Owner>
class FsmState {
public:
    using Machine = Fsm<Owner>;
    using EventHandler = std::function<void(Machine& fsm, engine::Object* sender, const BodyValue& userData)>;

    FsmState() = default;
    virtual ~FsmState() = default;
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;

    // Hooks, in the order a state sees them. All empty here except OnTeardown.
    // Once, when the machine is created; the states before this one in the list are already stored.
    virtual void OnInit(Machine& /*fsm*/) {}
    // When the state becomes current (also when changing to the state that already is current).
    virtual void OnEnter(Machine& /*fsm*/) {}
    // Right after OnEnter, with the machine's owner.
    virtual void OnEnterOwner(Owner& /*owner*/) {}
    // Every tick while current: scaled and real seconds since the last tick.
    virtual void OnUpdate(Machine& /*fsm*/, float /*elapsedSeconds*/, float /*realElapsedSeconds*/) {}
    // When it stops being current; isShutdown only when the machine is shut down.
    virtual void OnLeave(Machine& /*fsm*/, bool /*isShutdown*/) {}
    // When the machine is shut down; clears the event handlers.
    virtual void OnTeardown(Machine& /*fsm*/) { events_.clear(); }

    // Adds a handler for the event id (several run in the order added); the token removes it again.
    [[nodiscard]] int SubscribeEvent(int eventId, EventHandler handler) {
        const int token = nextToken_++;
        events_[eventId].push_back({token, std::move(handler)});
        return token;
    }
    void UnsubscribeEvent(int eventId, int token) {
        auto it = events_.find(eventId);
        if (it == events_.end()) return;
        std::erase_if(it->second, [token](const Entry& e) { return e.token == token; });
    }
    // Calls the id's handlers; those added or removed meanwhile do not change this call.
    void OnEvent(Machine& fsm, engine::Object* sender, int eventId, const BodyValue& userData) {
        auto it = events_.find(eventId);
        if (it == events_.end() || it->second.empty()) return;
        const std::vector<Entry> handlers = it->second;
        for (const Entry& e : handlers) {
            if (e.handler) e.handler(fsm, sender, userData);
        }
    }

    // Forwards to the machine's ChangeState.
    template <class TState>
    void ChangeState(Machine& fsm, std::string_view machineKey) {
        fsm.template ChangeState<TState>(machineKey);
    }

private:
    struct Entry {
        int token;
        EventHandler handler;
    };
    std::unordered_map<int, std::vector<Entry>> events_;
    int nextToken_ = 1;
};

}  // namespace game
