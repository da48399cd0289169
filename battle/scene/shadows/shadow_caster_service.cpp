/*
 * Keeps two independent lists of weak handles, so a caster may be on both and neither list keeps
 * it alive. Adding goes through one duplicate check, and pruning through one test for casters that
 * are gone.
 */
#include "battle/scene/shadows/shadow_caster_service.h"

#include <algorithm>

#include "battle/scene/shadows/shadow_caster.h"
#include "engine/core/game_object.h"

namespace game {
namespace {

// Compares handles by a linear search, so registering the same caster twice leaves one entry at
// its first position.
void AddOnce(std::vector<engine::Handle<ShadowCaster>>& list, ShadowCaster* caster) {
    if (caster == nullptr) return;
    const engine::Handle<ShadowCaster> handle(caster);
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

// Destroyed, or on its way out at the end of this frame.
bool IsGone(const engine::Handle<ShadowCaster>& handle) {
    // The null test must come first, since the other two dereference the caster. A pending mark on
    // either the component or its object is enough.
    const ShadowCaster* caster = handle.Get();
    return caster == nullptr || caster->IsDestroyPending() || caster->GetGameObject().IsDestroyPending();
}

}  // namespace

void ShadowCasterService::AddEnemyCaster(ShadowCaster* caster) {
    AddOnce(enemyCasters_, caster);
}
void ShadowCasterService::AddPlayerCaster(ShadowCaster* caster) {
    AddOnce(playerCasters_, caster);
}
void ShadowCasterService::PruneEnemyCasters() {
    std::erase_if(enemyCasters_, IsGone);
}
void ShadowCasterService::PrunePlayerCasters() {
    std::erase_if(playerCasters_, IsGone);
}

}  // namespace game
