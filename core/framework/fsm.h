// core/framework/fsm.h: a state machine of one owner, running exactly one of its states at a time.
// A state is stored under the machine key followed by its class's type name, so two machines with states of
// the same classes never find each other's states.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/framework/fsm_state.h"
#include "core/framework/lookup.h"
#include "engine/core/log.h"

namespace game {

// A machine as its manager sees it.
class FsmBase {
public:
    virtual ~FsmBase() = default;
    [[nodiscard]] virtual const char* OwnerType() const = 0;
    [[nodiscard]] virtual int StateCount() const = 0;
    [[nodiscard]] virtual bool IsRunning() const = 0;
    [[nodiscard]] virtual bool IsDestroyed() const = 0;
    // The current state's type name, or "" while none is current.
    [[nodiscard]] virtual std::string CurrentStateName() const = 0;
    // Seconds in the current state (scaled), 0 at start and after each change.
    [[nodiscard]] virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapsedSeconds, float realElapsedSeconds) = 0;
    virtual void Shutdown() = 0;
};

// The stored key of a state class under a machine key.
[[nodiscard]] std::string FsmStateKey(std::string_view machineKey, const std::type_info& stateType);

template <class Owner>
class Fsm final : public FsmBase {
public:
    using State = FsmState<Owner>;
    using StateList = std::vector<std::unique_ptr<State>>;

    // Stores each state in list order and runs its OnInit at once. The owner must outlive the machine:
    // units shut their machines down before they go. A second state of one class is refused with an error.
    Fsm(Owner& owner, std::string machineKey, StateList states)
        : owner_(&owner), key_(std::move(machineKey)) {
        for (std::unique_ptr<State>& owned : states) {
            if (owned == nullptr) continue;
            State& state = *owned;
            std::string stateKey = FsmStateKey(key_, typeid(state));
            if (states_.find(stateKey) != states_.end()) {
                engine::Log::Error("framework: machine '{}' got a second {}; ignored", key_,
                                   typeid(state).name());
                continue;
            }
            std::shared_ptr<State> shared(std::move(owned));
            states_.emplace(std::move(stateKey), Stored{shared, typeid(state).name()});
            order_.push_back(shared);
            shared->OnInit(*this);
        }
    }

    // Makes the state current with time 0 and runs its enter hooks. A state never added is logged and
    // ignored (asserts in debug builds). On a running machine the current state is left first.
    template <class TState>
    void Start(std::string_view machineKey) {
        EnterStored(FsmStateKey(machineKey, typeid(TState)), /*quietWhenMissing=*/false, "start");
    }
    // As Start, for a type known at run time; a state that is not stored is silently skipped.
    void StartByType(const std::type_info& stateType, std::string_view machineKey) {
        EnterStored(FsmStateKey(machineKey, stateType), /*quietWhenMissing=*/true, "start");
    }
    // Leaves the current state, resets the time in state, enters the target. Changing to the current
    // state runs its leave and enter hooks again. A state never added is logged and ignored (asserts in
    // debug).
    template <class TState>
    void ChangeState(std::string_view machineKey) {
        EnterStored(FsmStateKey(machineKey, typeid(TState)), /*quietWhenMissing=*/false, "change");
    }
    // The stored state, or nullptr.
    template <class TState>
    [[nodiscard]] TState* GetState(std::string_view machineKey) const {
        auto it = states_.find(FsmStateKey(machineKey, typeid(TState)));
        return it != states_.end() ? dynamic_cast<TState*>(it->second.state.get()) : nullptr;
    }

    // Advances the time in state and runs the current state's OnUpdate.
    void Update(float elapsedSeconds, float realElapsedSeconds) override {
        if (current_ == nullptr) return;
        const std::shared_ptr<State> running = current_;  // a state may shut its own machine down here
        time_ += elapsedSeconds;
        running->OnUpdate(*this, elapsedSeconds, realElapsedSeconds);
    }

    // Leaves the current state (shutdown flag set; it still is current, with its time, while it leaves),
    // tears every state down in the order added (all still stored), then drops them. The machine is
    // destroyed: it keeps its owner, has no states, and a second Shutdown does nothing. It counts as
    // destroyed from the start, so a hook cannot start or change a state of a machine going away.
    void Shutdown() override {
        if (destroyed_) return;
        destroyed_ = true;
        if (current_ != nullptr) {
            const std::shared_ptr<State> leaving = current_;
            leaving->OnLeave(*this, true);
            current_.reset();
            currentName_.clear();
            time_ = 0.0f;
        }
        const std::vector<std::shared_ptr<State>> states = order_;  // held: a hook may reach the machine
        for (const std::shared_ptr<State>& state : states) state->OnTeardown(*this);
        order_.clear();
        states_.clear();
    }

    // Forward to the current state's OnEvent; nothing happens while no state is current.
    void FireEvent(engine::Object* sender, int eventId) {
        FireEventWithData(sender, eventId, BodyValue::None());
    }
    void FireEventWithData(engine::Object* sender, int eventId, const BodyValue& userData) {
        if (current_ == nullptr) return;
        const std::shared_ptr<State> target = current_;
        target->OnEvent(*this, sender, eventId, userData);
    }

    [[nodiscard]] Owner& GetOwner() const { return *owner_; }
    [[nodiscard]] const std::string& Key() const { return key_; }
    [[nodiscard]] const char* OwnerType() const override { return typeid(Owner).name(); }
    [[nodiscard]] int StateCount() const override { return static_cast<int>(order_.size()); }
    [[nodiscard]] bool IsRunning() const override { return current_ != nullptr; }
    [[nodiscard]] bool IsDestroyed() const override { return destroyed_; }
    [[nodiscard]] std::string CurrentStateName() const override { return currentName_; }
    [[nodiscard]] float CurrentStateTime() const override { return time_; }
    [[nodiscard]] State* CurrentState() const { return current_.get(); }
    // Every stored state, in the order added.
    [[nodiscard]] std::vector<State*> AllStates() const {
        std::vector<State*> out;
        for (const auto& s : order_) out.push_back(s.get());
        return out;
    }

private:
    struct Stored {
        std::shared_ptr<State> state;
        const char* typeName;
    };

    void EnterStored(const std::string& stateKey, bool quietWhenMissing, const char* what) {
        if (destroyed_) {
            engine::Log::Warn("framework: machine '{}' is shut down; {} ignored", key_, what);
            return;
        }
        auto it = states_.find(stateKey);
        if (it == states_.end()) {
            if (quietWhenMissing) return;
            engine::Log::Error("framework: machine '{}' has no state '{}'; {} ignored", key_, stateKey, what);
            assert(!"state machine asked for a state it never added");
            return;
        }
        const Stored target = it->second;  // held: hooks below may shut the machine down
        if (current_ != nullptr) {
            const std::shared_ptr<State> leaving = current_;
            leaving->OnLeave(*this, false);
            if (destroyed_) return;
        }
        time_ = 0.0f;
        current_ = target.state;
        currentName_ = target.typeName;
        target.state->OnEnter(*this);
        // An OnEnter that moved on (or shut down) already ran the full enter of what came next.
        if (current_ == target.state) target.state->OnEnterOwner(*owner_);
    }

    Owner* owner_;  // not owned; see the constructor
    std::string key_;
    NameMap<Stored> states_;
    std::vector<std::shared_ptr<State>> order_;
    std::shared_ptr<State> current_;
    std::string currentName_;
    float time_ = 0.0f;
    bool destroyed_ = false;
};

}  // namespace game
