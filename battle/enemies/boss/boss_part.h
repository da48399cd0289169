// battle/enemies/boss/boss_part.h: one destructible part of the helicopter boss (a missile pod or the lower
// gun) with its own HP. A hit on a living part is taken by the part first; the part passes on at most the HP
// it had left. A destroyed part hides, drops a falling copy of its wreckage and flashes no weak point again.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

class IEffectAction;
class IEnemyUnitHost;

class BossPart final : public engine::ComponentBase<BossPart, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BossPart"; }

    // Keys: "barAnchor", "weakPointAnchor" (child paths), "wreckage" (a child path with a Rigidbody),
    // "hasWeakPoint" (bool).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    // The boss hands over its host before the first Init.
    void AttachHost(IEnemyUnitHost& host) { host_ = &host; }

    // Full HP, alive, the wreckage hidden again, the part's object shown again.
    void Init(float hp);
    // Takes attack off the part; returns what the boss loses from this hit: min(HP left before, attack).
    float TakeHit(float attack);
    // At most once: bar and weak point recycled, the explosion shown.
    void Die();
    void ShowWeakPoint();

    // --- fields, in declaration order ---
    float DefaultHp = 0.0f;
    engine::Handle<engine::Transform> BarAnchor;
    float CurrentHp = 0.0f;
    bool IsDead = false;
    engine::Handle<engine::Transform> WeakPointAnchor;
    engine::Handle<engine::Rigidbody> Wreckage;
    bool HasWeakPoint = false;
    IEffectAction* DeathEffect = nullptr;  // not owned: effect actions live as long as the process

private:
    void DropWreckage();
    IEnemyUnitHost* host_ = nullptr;  // not owned: the enemy service outlives its pooled units
};

}  // namespace game
