/*
 * Ticks, finds and tears down the registered machines. byKey_ and order_ hold the same machines
 * and must change together. Loops walk copies, since a state's hook may change the registry.
 */
#include "core/framework/fsm_manager.h"

#include <algorithm>

namespace game {

void FsmManager::Update(float elapsedSeconds, float realElapsedSeconds) {
    if (paused_) return;
    scratch_.clear();
    if (order_.empty()) return;
    // Walk a local list: a state may shut the whole manager down (clearing scratch_) mid-walk.
    std::vector<std::shared_ptr<FsmBase>> walk;
    // Takes over the memory of scratch_, so assign allocates only when the list has outgrown it.
    walk.swap(scratch_);
    walk.assign(order_.begin(), order_.end());
    for (const std::shared_ptr<FsmBase>& fsm : walk) {
        if (!fsm->IsDestroyed()) fsm->Update(elapsedSeconds, realElapsedSeconds);
    }
    walk.clear();
    // Hands the buffer back unless a nested Update left one at least as large.
    if (walk.capacity() > scratch_.capacity()) scratch_.swap(walk);
}

void FsmManager::Shutdown() {
    const std::vector<std::shared_ptr<FsmBase>> machines = order_;
    for (const std::shared_ptr<FsmBase>& fsm : machines) fsm->Shutdown();
    byKey_.clear();
    order_.clear();
    scratch_.clear();
}

std::shared_ptr<FsmBase> FsmManager::Get(std::string_view machineKey) const {
    auto it = byKey_.find(machineKey);
    return it != byKey_.end() ? it->second : nullptr;
}

bool FsmManager::Destroy(std::string_view machineKey) {
    auto it = byKey_.find(machineKey);
    if (it == byKey_.end()) return false;
    // Keeps the machine alive through both erases; its key is already free when its leave and
    // teardown hooks run.
    const std::shared_ptr<FsmBase> fsm = it->second;
    byKey_.erase(it);
    std::erase(order_, fsm);
    fsm->Shutdown();
    return true;
}

}  // namespace game
