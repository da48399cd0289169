/*
 * Keeps two tables: effect actions by id, and scene-effect copies by key. Init fills the first; an
 * action then looks in the second for an idle copy before it makes a new one. A copy is idle while
 * its object is inactive, so no separate busy flag has to be kept in step. The pool holds handles
 * only, since copies can vanish with their scene.
 */
#include "battle/scene/effects/effect_service.h"

#include <algorithm>

#include "battle/scene/effects/boss_effects.h"
#include "battle/scene/effects/effect_ids.h"
#include "battle/scene/effects/obstacle_break_effect.h"
#include "battle/scene/effects/scene_effect.h"
#include "core/ui/panel_service.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void EffectService::Init() {
    AddEffectAction(EffectIds::BossHitSpark, std::make_unique<BossHitSparkEffect>());
    AddEffectAction(EffectIds::BossDeath, std::make_unique<BossDeathEffect>());
    AddEffectAction(EffectIds::BossPartDeath, std::make_unique<BossExplosionEffect>());
    AddEffectAction(EffectIds::BossCoverHit, std::make_unique<BossAttackHitEffect>());
    AddEffectAction(EffectIds::ObstacleCrush1,
                    std::make_unique<ObstacleBreakEffect>("vfx_lubiao_crush_effect"));
    AddEffectAction(EffectIds::ObstacleCrush2,
                    std::make_unique<ObstacleBreakEffect>("vfx_xiangzi_crush_effect"));
    AddEffectAction(EffectIds::ObstacleCrush3,
                    std::make_unique<ObstacleBreakEffect>("vfx_zhulan_crush_effect"));
}

// The action is already built when the id is checked, so a refused one has begun its template load
// and is destroyed on return.
bool EffectService::AddEffectAction(std::uint32_t id, std::unique_ptr<IEffectAction> action) {
    if (action == nullptr) return false;
    if (actions_.contains(id)) {
        engine::Log::Debug("effects: id {} already has an action; the first one stays", id);
        return false;
    }
    // Entries are not replaced or erased afterwards, which keeps the pointers from GetEffectAction
    // valid.
    actions_.emplace(id, std::move(action));
    return true;
}

IEffectAction* EffectService::GetEffectAction(std::uint32_t id) const {
    const auto it = actions_.find(id);
    return it != actions_.end() ? it->second.get() : nullptr;
}

void EffectService::AddSceneEffect(const std::string& key, SceneEffect& effect) {
    std::vector<engine::Handle<SceneEffect>>& list = sceneEffects_[key];
    // Copies destroyed with a scene leave empty handles; drop them as the list grows.
    std::erase_if(list, [](const engine::Handle<SceneEffect>& h) { return h.Get() == nullptr; });
    list.emplace_back(&effect);
}

// Does not reserve the copy: the caller has to activate it before asking again, or it gets the
// same one. Copies awaiting destruction can still resolve through their handles, so they are
// passed over explicitly.
SceneEffect* EffectService::GetFreeSceneEffect(std::string_view key) {
    const auto it = sceneEffects_.find(std::string(key));
    if (it == sceneEffects_.end()) return nullptr;
    for (const engine::Handle<SceneEffect>& h : it->second) {
        SceneEffect* effect = h.Get();
        if (effect != nullptr && !effect->IsDestroyPending() && !effect->GetGameObject().ActiveSelf())
            return effect;
    }
    return nullptr;
}

void EffectService::DestroySceneEffects(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const auto it = sceneEffects_.find(key);
        if (it == sceneEffects_.end()) continue;
        for (const engine::Handle<SceneEffect>& h : it->second)
            if (SceneEffect* effect = h.Get()) engine::Destroy(&effect->GetGameObject());
        // Emptying the list at once also drops copies still awaiting destruction. An action's own
        // copy count is not touched here; the action has to reset it, as BossEffectAction::Clean
        // does.
        it->second.clear();
    }
}

int EffectService::SceneEffectCount(std::string_view key) const {
    const auto it = sceneEffects_.find(std::string(key));
    if (it == sceneEffects_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto& h) {
        return h.Get() != nullptr && !h.Get()->IsDestroyPending();
    }));
}

engine::Transform* EffectService::Layer(int layerId) const {
    // A source that is set decides alone: if it returns null, the panel service is not asked.
    if (layerSource_) return layerSource_(layerId);
    return PanelService::Instance().GetLayer(layerId);
}

}  // namespace game
