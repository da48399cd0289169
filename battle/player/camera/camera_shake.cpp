/*
 * Jitters the camera's viewport while a shake runs. Shake sets the strength and the time left, and
 * each Update passes the scaled frame step to Advance, which counts down, moves the viewport at a
 * limited rate and finally puts back the full one.
 */
#include "battle/player/camera/camera_shake.h"

#include <string>

#include <nlohmann/json.hpp>

#include "battle/random/battle_random.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

namespace {

void ReadNumber(const nlohmann::json& props, const char* key, float& out, const engine::ReadContext& ctx) {
    const auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_number() && it->get<float>() >= 0.0f) {
        out = it->get<float>();
    } else {
        ctx.Warn(std::string("CameraShake.") + key + " is not a number of 0 or more; keeping the default");
    }
}

}  // namespace

void CameraShake::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    ReadNumber(props, "strength", strength_, ctx);
    ReadNumber(props, "duration", duration_, ctx);
    ReadNumber(props, "shakesPerSecond", shakesPerSecond, ctx);
}

void CameraShake::Awake() {
    camera_ = GetGameObject().GetComponent<engine::Camera>();
    viewport_ = {0.0f, 0.0f, 1.0f, 1.0f};
}

void CameraShake::Start() {
    ResetTiming();
}

// rate_ is a copy, so a changed shakesPerSecond takes effect only at Start or after a shake ends.
void CameraShake::ResetTiming() {
    rate_ = shakesPerSecond;
    frameTimer_ = kFirstFrameTimer;
    step_ = kStep;
}

void CameraShake::Shake(float strength, float durationSeconds) {
    strength_ = strength;
    duration_ = durationSeconds;
    remaining_ = durationSeconds;
    shaking_ = true;
}

void CameraShake::Update(const engine::FrameTime& time) {
    Advance(time.deltaSeconds);
}

void CameraShake::Advance(float frameSeconds) {
    // A paused frame (time scale 0) neither counts down nor jitters: the shake waits for time to run.
    if (!shaking_ || remaining_ <= 0.0f || frameSeconds <= 0.0f) return;
    remaining_ -= frameSeconds;
    if (remaining_ <= 0.0f) {
        viewport_ = {0.0f, 0.0f, 1.0f, 1.0f};
        Apply();
        shaking_ = false;
        ResetTiming();
        return;
    }
    // At 45 shakes per second a move needs more than 0.0222 s on the timer. It starts at 0.03, so
    // the first frame moves at once; at 60 frames per second every second frame follows, since
    // 0.0167 is too short and 0.0333 is enough.
    frameTimer_ += frameSeconds;
    if (rate_ <= 0.0f || frameTimer_ <= 1.0f / rate_) return;
    frameTimer_ = 0.0f;
    engine::Random& random = BattleRandom::Instance().Stream(RandomStream::Cosmetic);
    const float r1 = random.RangeInclusive(0.0f, 1.0f);
    const float r2 = random.RangeInclusive(0.0f, 1.0f);
    // With strength 3 and step 0.005 the edge lies between -0.005 and 0.01, so the width runs from
    // 1.005 down to 0.99.
    const float left = step_ * (strength_ * r1 - 1.0f);
    const float bottom = step_ * (strength_ * r2 - 1.0f);
    // The right and top edges stay at 1: width and height take up the moved left and bottom edges.
    viewport_ = {left, bottom, 1.0f - left, 1.0f - bottom};
    Apply();
}

void CameraShake::Apply() {
    if (engine::Camera* camera = camera_.Get()) camera->rect = viewport_;
}

}  // namespace game
