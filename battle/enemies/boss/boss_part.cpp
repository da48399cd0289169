/*
 * Keeps the HP of one destructible boss part and plays out its destruction. Init prepares the part
 * for a fight, TakeHit lowers the HP and, at zero, hides the part, calls Die for the bar, effect
 * and weak point, and then drops the wreckage. Host calls are skipped while no host is attached,
 * but the HP arithmetic works without one.
 */
#include "battle/enemies/boss/boss_part.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/enemies/unit/enemy_unit_host.h"
#include "battle/scene/effects/effect_ids.h"
#include "battle/scene/effects/effect_service.h"
#include "engine/core/game_object.h"

namespace game {

namespace {

constexpr const char* kExplodeSound = "enemy_sound_Rp_explode5";

// A missing key is silently accepted and leaves out unchanged. A key that is present but is not a
// string, or resolves to no object, gives a warning and also leaves out unchanged.
void ReadTransform(const nlohmann::json& props, const char* key, engine::Handle<engine::Transform>& out,
                   const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    engine::GameObject* go = it->is_string() ? ctx.ResolveObject(it->get<std::string>()) : nullptr;
    if (go == nullptr) {
        ctx.Warn(std::string("BossPart '") + key + "' names no child; left unset");
        return;
    }
    out = &go->GetTransform();
}

}  // namespace

void BossPart::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadTransform(props, "barAnchor", BarAnchor, ctx);
    ReadTransform(props, "weakPointAnchor", WeakPointAnchor, ctx);
    if (const auto it = props.find("wreckage"); it != props.end()) {
        if (it->is_string()) Wreckage = ctx.ResolveComponent<engine::Rigidbody>(it->get<std::string>());
        if (Wreckage.Get() == nullptr) ctx.Warn("BossPart 'wreckage' names no rigid body; no wreckage falls");
    }
    if (const auto it = props.find("hasWeakPoint"); it != props.end()) {
        if (it->is_boolean()) {
            HasWeakPoint = it->get<bool>();
        } else {
            ctx.Warn("BossPart 'hasWeakPoint' is not a bool; keeping false");
        }
    }
}

void BossPart::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BarAnchor);
    map.Remap(WeakPointAnchor);
    map.Remap(Wreckage);
}

void BossPart::Init(float hp) {
    DefaultHp = hp;
    CurrentHp = hp;
    IsDead = false;
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);  // destroyed in the last fight
    // The wreckage child is a template that stays hidden; DropWreckage activates copies of it, so
    // it is still there for the next fight.
    if (engine::Rigidbody* wreck = Wreckage.Get()) {
        if (wreck->GetGameObject().ActiveSelf()) wreck->GetGameObject().SetActive(false);
    }
    DeathEffect = EffectService::Instance().GetEffectAction(EffectIds::BossPartDeath);
}

float BossPart::TakeHit(float attack) {
    const float previous = CurrentHp;
    CurrentHp = previous - attack;
    // With 100 HP left, an attack of 40 leaves 60 and returns 40. With 30 left, an attack of 50
    // destroys the part and returns 30, so the excess 20 is not reported. An attack equal to the
    // HP left also destroys it.
    if (previous - attack <= 0.0f) {
        CurrentHp = 0.0f;
        GetGameObject().SetActive(false);
        Die();
        DropWreckage();
        if (host_ != nullptr) host_->Services().PlaySound(kExplodeSound);
    } else if (host_ != nullptr && BarAnchor.Get() != nullptr) {
        // The casts drop the fraction, so a part with 12.7 HP shows 12, and one with 0.5 HP shows
        // 0 while still alive.
        host_->Services().ShowEnemyBar(*BarAnchor.Get(), static_cast<int>(CurrentHp),
                                       static_cast<int>(DefaultHp));
    }
    // Uses the HP from before the hit, because CurrentHp has already been lowered or set to zero.
    return std::min(previous, attack);
}

void BossPart::DropWreckage() {
    engine::Rigidbody* wreck = Wreckage.Get();
    if (wreck == nullptr) return;
    engine::Transform& source = wreck->GetTransform();
    const glm::vec3 position = GetTransform().Position();
    const glm::quat rotation = GetTransform().Rotation();
    // The template's world scale is taken because the copy gets a different parent, where the
    // template's local scale would no longer include the scaling of the boss above it.
    const glm::vec3 scale = source.LossyScale();
    engine::GameObject& copy = engine::Instantiate(
        wreck->GetGameObject(), EffectService::Instance().Layer(EffectService::kEffectLayer));
    // The copy starts at the part's own position and rotation, not the template's; only the scale
    // comes from the template.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    copy.GetTransform().SetLocalScale(scale);
    copy.SetActive(true);  // falls by physics
    // Hands the copy to the host, since the part keeps no reference to it.
    if (host_ != nullptr) host_->AddBossWreckage(copy);
}

// Handles what is shown around the part, while CurrentHp and the part's visibility are left to
// TakeHit. IsDead is set before the host is called and stays set until the next Init.
void BossPart::Die() {
    if (IsDead) return;
    IsDead = true;
    if (host_ != nullptr && BarAnchor.Get() != nullptr) host_->Services().RecycleEnemyBar(*BarAnchor.Get());
    if (DeathEffect != nullptr) DeathEffect->SpawnScaled(GetTransform().Position(), glm::vec3(1.0f));
    if (host_ != nullptr && WeakPointAnchor.Get() != nullptr)
        host_->Services().RecycleWeakPoint(*WeakPointAnchor.Get());
}

void BossPart::ShowWeakPoint() {
    // HasWeakPoint is false unless the properties turn it on, so a part without that key shows no
    // ring.
    if (!HasWeakPoint || IsDead) return;
    if (host_ != nullptr && WeakPointAnchor.Get() != nullptr)
        host_->Services().ShowWeakPoint(*WeakPointAnchor.Get());
}

}  // namespace game
