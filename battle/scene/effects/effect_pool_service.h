// battle/scene/effects/effect_pool_service.h: copies of timed effects by template name. Nothing in the game
// calls it today; the PooledEffect components run by themselves.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "battle/scene/effects/pooled_effect.h"
#include "core/framework/singleton.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class EffectPoolService : public Singleton<EffectPoolService> {
public:
    // Copies are made while a template's list holds this many or fewer, so a template has at most 51.
    static constexpr int kMaxCount = 50;

    // The first idle copy of the template, reactivated; else a new copy under parent while the list allows;
    // else nullptr. The copy is not marked busy: the caller runs OnPlay.
    PooledEffect* Spawn(const PooledEffect& templateEffect, engine::Transform* parent = nullptr);
    // OnClear on every copy.
    void CleanAll();
    // OnClear on every copy of one template.
    void CleanTemplate(const PooledEffect& templateEffect);
    // Live copies of a template.
    [[nodiscard]] int CopyCount(const PooledEffect& templateEffect) const;

private:
    friend class Singleton<EffectPoolService>;
    EffectPoolService() = default;

    std::unordered_map<std::string, std::vector<engine::Handle<PooledEffect>>> pools_;
};

}  // namespace game
