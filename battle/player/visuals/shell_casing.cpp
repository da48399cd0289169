/*
 * Plays a casing's particles and returns it after a fixed delay, whether or not the particles have
 * ended. Play starts both, and OnRecycle stops both before parking.
 */
#include "battle/player/visuals/shell_casing.h"

#include "battle/player/visuals/json_fields.h"
#include "core/framework/transform_util.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace game {

// The hook and timer are not copied: SpawnShell takes an empty hook as the sign of a new casing.
ShellCasing::ShellCasing(const ShellCasing& other)
    : ComponentBase(other), returnDelay(other.returnDelay), particles_(other.particles_) {}

void ShellCasing::Awake() {
    if (particles_.Get() == nullptr)
        particles_ = GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void ShellCasing::Play() {
    if (engine::ParticleSystem* ps = particles_.Get()) ps->Play(true);
    // A replay replaces the pending return: played at 0 and 0.6 s with a 1 s delay, it returns
    // once, at 1.6 s.
    returnTimer_.Cancel();
    // Owned by this casing: destroying it mid-flight cancels the return.
    returnTimer_ = engine::Timers().Once(returnDelay,
                                         [this] {
                                             if (onReturned) onReturned(*this);
                                         },
                                         {.owner = engine::Handle<engine::Object>(this)});
}

void ShellCasing::OnRecycle() {
    // A timer left running after an early recycle could return the casing during its next use.
    returnTimer_.Cancel();
    if (engine::ParticleSystem* ps = particles_.Get()) ps->Stop(true, true);
    TransformUtil::SetParked(GetGameObject(), false);
}

void ShellCasing::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    visual_fields::ReadFloat(props, "returnDelay", returnDelay, ctx);
    visual_fields::ReadRef(props, "particles", particles_, ctx);
}

}  // namespace game
