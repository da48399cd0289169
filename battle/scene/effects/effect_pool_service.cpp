/*
 * Keeps copies of timed effects in lists keyed by the template object's name and hands out idle
 * ones. Templates with the same name therefore share one list and its limit. The lists hold
 * handles and do not own the copies, so one destroyed elsewhere reads as null and is skipped.
 * Spawn does not set Busy, so until that is set a second call can return the same copy.
 */
#include "battle/scene/effects/effect_pool_service.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

PooledEffect* EffectPoolService::Spawn(const PooledEffect& templateEffect, engine::Transform* parent) {
    std::vector<engine::Handle<PooledEffect>>& list = pools_[templateEffect.GetGameObject().Name()];
    for (const engine::Handle<PooledEffect>& h : list) {
        PooledEffect* element = h.Get();
        if (element == nullptr || element->Busy) continue;
        element->GetGameObject().SetActive(true);
        return element;
    }
    // Dead handles go before the count, or destroyed copies would use up the limit. The size is
    // tested before the new copy is added, so 50 live copies still allow a 51st.
    std::erase_if(list, [](const engine::Handle<PooledEffect>& h) { return h.Get() == nullptr; });
    if (static_cast<int>(list.size()) > kMaxCount) return nullptr;
    engine::GameObject& copy = engine::Instantiate(templateEffect.GetGameObject(), parent);
    if (!copy.ActiveSelf()) copy.SetActive(true);
    PooledEffect* made = copy.GetComponent<PooledEffect>();
    if (made == nullptr) {
        engine::Log::Warn("effects: copy of '{}' lost its PooledEffect; discarded", copy.Name());
        engine::Destroy(&copy);
        return nullptr;
    }
    list.emplace_back(made);
    return made;
}

void EffectPoolService::CleanAll() {
    for (auto& [name, list] : pools_)
        for (const engine::Handle<PooledEffect>& h : list)
            if (PooledEffect* element = h.Get()) element->OnClear();
}

void EffectPoolService::CleanTemplate(const PooledEffect& templateEffect) {
    const auto it = pools_.find(templateEffect.GetGameObject().Name());
    if (it == pools_.end()) return;
    for (const engine::Handle<PooledEffect>& h : it->second)
        if (PooledEffect* element = h.Get()) element->OnClear();
}

int EffectPoolService::CopyCount(const PooledEffect& templateEffect) const {
    const auto it = pools_.find(templateEffect.GetGameObject().Name());
    if (it == pools_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const auto& h) { return h.Get() != nullptr; }));
}

}  // namespace game
