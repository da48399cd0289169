// battle/player/camera/kill_cam.h: the bullet-time shot of a level's final kill, on a kill-cam gun
// template. The world freezes (time scale 0), the gun's own camera rides the bullet to the target, the
// callback applies the kill on arrival and the battle camera returns 1.5 s of real time later. Every step
// runs on unscaled time or real time, so a headless run with a fixed step gives the same flight every time.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/time/ease.h"
#include "engine/time/timer_queue.h"
#include "engine/time/tween.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine

namespace game {

// What the kill-cam calls outside itself; each does nothing while unset.
struct KillCamHooks {
    std::function<void(bool)> showBattleCamera;  // CameraService::ShowCamera
    std::function<void()> parkAllHitBlood;       // the enemies' hit-blood particles
};

class KillCam : public engine::ComponentBase<KillCam> {
public:
    static constexpr const char* kSniperSound = "battle_sound_Rp_sniperKillTime";
    static constexpr const char* kSound = "battle_sound_Rp_killTime";
    static constexpr float kRestoreSeconds = 1.5f;    // real time from the hit to the battle camera's return
    static constexpr float kCameraFov = 50.0f;        // the kill camera's field of view outside the zoom
    static constexpr float kFramesPerSecond = 60.0f;  // the gun animation's frame rate (animation lead)

    [[nodiscard]] const char* TypeName() const override { return "KillCam"; }

    // Freezes the battle and flies the bullet to the target; the callback runs once, on arrival.
    virtual void Play(engine::Transform& target, std::function<void()> onArrive);
    // Stops this gun's kill-time sound.
    virtual void StopSound();
    // Ends the bullet time: time scale 1, and the battle camera returns after the restore timer.
    void Restore(engine::Transform& target);

    // The flight time for a bullet this far from its target (seconds).
    [[nodiscard]] float FlightTimeFor(float distance) const;
    [[nodiscard]] float GetFlightTime() const { return flightTime_; }
    // Seconds of the gun animation before the flight starts (animation lead / 60).
    [[nodiscard]] float GetLeadSeconds() const { return animationLead / kFramesPerSecond; }
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsRestorePending() const { return !restoreTimer_.IsDone(); }
    static void SetHooks(KillCamHooks hooks);

    // Keys: "gunAnimator", "bullet", "cameraMount", "bulletFollowPoint", "killCamera", "bulletAnimator"
    // (paths below the object), "bulletSpeed", "distanceFactor", "animationLead", "zoomFieldOfView",
    // "bulletEase" (an ease name), "sniper". Bad values keep the default.
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;

    // Template parts.
    engine::Handle<engine::Animator> gunAnimator;
    engine::Handle<engine::Transform> bullet;
    engine::Handle<engine::Transform> cameraMount;
    engine::Handle<engine::Transform> bulletFollowPoint;
    engine::Handle<engine::Camera> killCamera;
    engine::Handle<engine::Animator> bulletAnimator;
    engine::Ease bulletEase = engine::Ease::Linear;
    bool sniper = false;

    // Tuning.
    float bulletSpeed = 5.756f;
    float firstTurnFraction = 0.25f;
    float secondTurnFraction = 0.4f;
    float turnGapFraction = 0.1f;
    float zoomFieldOfView = 20.0f;
    float bulletSpinSpeed = 1.0f;  // degrees per second about the bullet's up axis
    float bulletTravelFactor = 1.0f;
    glm::vec3 firstCameraTurn{0.0f, -20.0f, 0.0f};
    glm::vec3 secondCameraTurn{0.0f, 20.0f, 0.0f};
    glm::vec3 cameraDrift{1.0f, 0.0f, -2.0f};
    float distanceFactor = 0.8f;
    glm::vec3 cameraEndPosition{-0.78f, 3.04f, -0.28f};
    float animationLead = 225.0f;  // frames at 60 per second

private:
    void StopAll();
    void OnFlightStart();
    void OnFlightStep(float unscaledStep);
    void OnFlightEnd(engine::Handle<engine::Transform> target);

    float flightTime_ = 3.0f;
    engine::Timer restoreTimer_;
    engine::Sequence sequence_;
    engine::Tween drift_;
    std::function<void()> onArrive_;
};

}  // namespace game
