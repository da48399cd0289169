/*
 * Counts a flash down and switches the flash object to match. Trigger only sets the time left; the
 * object itself changes in Update, so a flash appears at the next Update.
 */
#include "battle/player/visuals/muzzle_flash.h"

#include <nlohmann/json.hpp>

#include "battle/player/visuals/json_fields.h"

namespace game {

void MuzzleFlash::Trigger() {
    if (flash_.Get() == nullptr || !GetGameObject().ActiveSelf()) return;
    if (remaining_ > 0.0f) return;  // a running flash is not lengthened
    remaining_ = duration;
}

void MuzzleFlash::OnEnable() {
    // Disabling the gun mid-flash can leave the object on, so enabling starts dark with no time
    // left.
    if (engine::GameObject* flash = flash_.Get(); flash != nullptr && flash->ActiveSelf())
        flash->SetActive(false);
    remaining_ = 0.0f;
}

void MuzzleFlash::Update(const engine::FrameTime& time) {
    engine::GameObject* flash = flash_.Get();
    if (flash == nullptr) return;
    // Goes below zero while idle, which Trigger overwrites. From 0.4, a 0.25 s step leaves 0.15
    // and shows; another gives -0.1 and hides.
    remaining_ -= unscaledTime ? time.unscaledDeltaSeconds : time.deltaSeconds;
    const bool show = remaining_ > 0.0f;
    if (flash->ActiveSelf() != show) flash->SetActive(show);
}

void MuzzleFlash::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    visual_fields::ReadFloat(props, "duration", duration, ctx);
    visual_fields::ReadBool(props, "unscaledTime", unscaledTime, ctx);
    if (const auto it = props.find("flash"); it != props.end()) {
        engine::GameObject* go = it->is_string() ? ctx.ResolveObject(it->get<std::string>()) : nullptr;
        if (go == nullptr) ctx.Warn("'flash' names no child; the flash stays off");
        flash_ = go;
    }
}

}  // namespace game
