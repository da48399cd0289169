// battle/player/camera/camera_shake.h: jitters its camera's viewport for a short time on explosions and
// hits. Only the viewport's left and bottom edges move; width and height follow, so the right and top edges
// stay at 1. The jitter draws from the battle's cosmetic random stream.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}

namespace game {

class CameraShake final : public engine::ComponentBase<CameraShake> {
public:
    static constexpr float kFirstFrameTimer = 0.03f;
    static constexpr float kStep = 0.005f;

    [[nodiscard]] const char* TypeName() const override { return "CameraShake"; }

    // Starts a shake of the given strength for the given seconds; a call during a shake restarts it.
    void Shake(float strength, float durationSeconds);
    [[nodiscard]] bool IsShaking() const { return shaking_; }
    [[nodiscard]] float GetStrength() const { return strength_; }
    [[nodiscard]] float GetRemainingSeconds() const { return remaining_; }
    // The viewport as last applied: left, bottom, width, height.
    [[nodiscard]] glm::vec4 GetViewport() const { return viewport_; }
    // One frame of the shake with the frame's scaled step (0 while paused: nothing advances).
    void Advance(float frameSeconds);

    // Keys: "strength", "duration", "shakesPerSecond".
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

    void Awake() override;
    void Start() override;
    void Update(const engine::FrameTime& time) override;

    float shakesPerSecond = 45.0f;

private:
    void Apply();
    void ResetTiming();

    bool shaking_ = false;
    float strength_ = 3.0f;
    float duration_ = 0.2f;
    float rate_ = 45.0f;
    float remaining_ = 0.0f;
    float frameTimer_ = kFirstFrameTimer;
    float step_ = kStep;
    engine::Handle<engine::Camera> camera_;
    glm::vec4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace game
