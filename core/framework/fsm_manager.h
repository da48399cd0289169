// core/framework/fsm_manager.h: creates state machines under owner keys and ticks them once per frame.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/fsm.h"
#include "core/framework/lookup.h"
#include "engine/core/log.h"

namespace game {

class FsmManager {
public:
    FsmManager() = default;
    FsmManager(const FsmManager&) = delete;
    FsmManager& operator=(const FsmManager&) = delete;

    // Builds a machine (each state's OnInit runs) and registers it under the key. A key already taken is
    // logged and ignored (asserts in debug builds): nullptr, and the states are dropped unused.
    template <class Owner>
    std::shared_ptr<Fsm<Owner>> Create(Owner& owner, std::string machineKey,
                                       typename Fsm<Owner>::StateList states) {
        if (byKey_.find(machineKey) != byKey_.end()) {
            engine::Log::Error("framework: a state machine is already registered under '{}'; create ignored",
                               machineKey);
            assert(!"state machine key already taken");
            return nullptr;
        }
        auto fsm = std::make_shared<Fsm<Owner>>(owner, machineKey, std::move(states));
        byKey_.emplace(machineKey, fsm);
        order_.push_back(fsm);
        return fsm;
    }

    // Ticks every machine that is not destroyed, in registration order, unless paused. The walk runs over a
    // copy: machines created during it are first ticked next frame; ones shut down during it are skipped.
    void Update(float elapsedSeconds, float realElapsedSeconds);

    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    [[nodiscard]] bool IsPaused() const { return paused_; }

    // Shuts every machine down, then empties the registry. The paused flag stays as it was.
    void Shutdown();

    [[nodiscard]] int Count() const { return static_cast<int>(order_.size()); }
    // The machine under the key, or nullptr.
    [[nodiscard]] std::shared_ptr<FsmBase> Get(std::string_view machineKey) const;
    [[nodiscard]] bool Has(std::string_view machineKey) const {
        return byKey_.find(machineKey) != byKey_.end();
    }
    [[nodiscard]] std::vector<std::shared_ptr<FsmBase>> All() const { return order_; }
    // Shuts the machine down and removes it; false when no machine has the key.
    bool Destroy(std::string_view machineKey);

private:
    NameMap<std::shared_ptr<FsmBase>> byKey_;
    std::vector<std::shared_ptr<FsmBase>> order_;    // registration order
    std::vector<std::shared_ptr<FsmBase>> scratch_;  // the tick's copy, kept to reuse its memory
    bool paused_ = false;
};

}  // namespace game
