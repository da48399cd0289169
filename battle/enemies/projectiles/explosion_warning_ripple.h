// battle/enemies/projectiles/explosion_warning_ripple.h: the two-ring ripple of the ground marker where a
// thrown bomb will land: the first ring at once, the second one second later.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/time/timer_queue.h"

namespace game {

class ExplosionWarningRipple final : public engine::ComponentBase<ExplosionWarningRipple, engine::Behaviour> {
public:
    static constexpr const char* kPlayParam = "IsPlay";
    static constexpr float kSecondRingSeconds = 1.0f;

    [[nodiscard]] const char* TypeName() const override { return "ExplosionWarningRipple"; }
    // Keys: "animators" (child paths, two). Unset: the animators below the object, in child order.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
    void OnDestroy() override;

    void Play();
    void Clear();

    std::vector<engine::Handle<engine::Animator>> Animators;
    engine::Timer SecondTimer;
};

}  // namespace game
