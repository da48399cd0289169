/*
 * Starts the first ring at once by raising the play parameter on one animator and holds the second
 * animator back until a timer raises it too. The animators come from the configured child paths
 * or, when that leaves the list empty, from Awake's search below the object. Play and Clear do
 * nothing with fewer than two entries, and Play cancels a pending timer so that a replay starts
 * the delay again.
 */
#include "battle/enemies/projectiles/explosion_warning_ripple.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace game {

void ExplosionWarningRipple::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    const auto it = props.find("animators");
    if (it == props.end()) return;
    if (!it->is_array()) {
        ctx.Warn("ExplosionWarningRipple 'animators' is not a list of child paths");
        return;
    }
    // Clearing only after the type check keeps the earlier list when the property is malformed.
    Animators.clear();
    for (const auto& path : *it) {
        if (!path.is_string()) continue;
        if (engine::Animator* animator = ctx.ResolveComponent<engine::Animator>(path.get<std::string>())) {
            Animators.emplace_back(animator);
        }
    }
}

void ExplosionWarningRipple::RemapReferences(const engine::CloneMap& map) {
    for (auto& h : Animators) map.Remap(h);
}

void ExplosionWarningRipple::Awake() {
    if (!Animators.empty()) return;
    for (engine::Animator* animator : GetGameObject().GetComponentsInChildren<engine::Animator>()) {
        Animators.emplace_back(animator);
    }
}

void ExplosionWarningRipple::Play() {
    if (Animators.size() < 2) return;
    if (engine::Animator* first = Animators[0].Get()) first->SetBool(kPlayParam, true);
    if (engine::Animator* second = Animators[1].Get()) second->SetBool(kPlayParam, false);
    SecondTimer.Cancel();
    // The timer holds a handle, not a pointer, so a marker destroyed within the second is found
    // missing and nothing is touched.
    engine::Handle<ExplosionWarningRipple> self(this);
    SecondTimer = engine::Timers().Once(kSecondRingSeconds, [self] {
        ExplosionWarningRipple* ripple = self.Get();
        if (ripple == nullptr) return;
        ripple->SecondTimer = {};
        if (ripple->Animators.size() < 2) return;
        if (engine::Animator* second = ripple->Animators[1].Get()) second->SetBool(kPlayParam, true);
    });
}

void ExplosionWarningRipple::Clear() {
    if (Animators.size() < 2) return;
    for (auto& h : Animators) {
        if (engine::Animator* animator = h.Get()) animator->SetBool(kPlayParam, false);
    }
    SecondTimer.Cancel();
    SecondTimer = {};
}

void ExplosionWarningRipple::OnDestroy() {
    SecondTimer.Cancel();
}

}  // namespace game
