// battle/player/visuals/muzzle_flash.h: shows a gun's muzzle fire for a fixed time per shot.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// A trigger during a running flash is ignored: a fast gun shows one unbroken flash, not a longer one.
class MuzzleFlash final : public engine::ComponentBase<MuzzleFlash> {
public:
    MuzzleFlash() = default;
    MuzzleFlash(const MuzzleFlash& other)
        : ComponentBase(other),
          duration(other.duration),
          unscaledTime(other.unscaledTime),
          flash_(other.flash_) {}
    [[nodiscard]] const char* TypeName() const override { return "MuzzleFlash"; }

    // Starts a flash when the flash object exists, this object is active and no flash runs.
    void Trigger();

    [[nodiscard]] bool IsFlashing() const { return remaining_ > 0.0f; }
    [[nodiscard]] float Remaining() const { return remaining_; }
    [[nodiscard]] engine::GameObject* FlashObject() const { return flash_.Get(); }
    void SetFlashObject(engine::GameObject* flash) { flash_ = flash; }

    float duration = 0.4f;      // seconds; player guns set their shot interval
    bool unscaledTime = false;  // counts unscaled time (a flash during bullet time)

    // Keys: "duration", "flash" (child path), "unscaledTime".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(flash_); }

    void OnEnable() override;
    void Update(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::GameObject> flash_;
    float remaining_ = 0.0f;
};

}  // namespace game
