/*
 * Counts seconds down and tells one listener what is left. Play sets the time and clears the
 * pause; from then on Update picks the scaled or real frame time and hands it to the stepped or
 * the plain update, which both work on the same time left.
 */
#include "battle/flow/countdown/countdown_ticker.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {

void CountdownTicker::Play(double seconds) {
    total_ = seconds;
    timeLeft_ = seconds;
    paused_ = false;
}

void CountdownTicker::Stop() {
    paused_ = true;
    elapsed_ = 0.0f;
}

void CountdownTicker::StepUpdate(float deltaSeconds) {
    elapsed_ += deltaSeconds;
    // At most one step is taken per call, however long the frame. With a step of 1, Play(2.5)
    // makes the listener hear 1.5, 0.5 and -0.5, then nothing more.
    if (elapsed_ < StepSeconds || timeLeft_ < 0.0) return;  // below 0 it only lets the step time grow
    elapsed_ = 0.0f;
    timeLeft_ -= StepSeconds;
    Notify();
}

void CountdownTicker::PlainUpdate(float deltaSeconds) {
    timeLeft_ -= deltaSeconds;
    Notify();
    // Tested after the listener has run, so the value below 0 is still delivered, and a listener
    // that calls Play with a positive time is not paused.
    if (timeLeft_ < 0.0) paused_ = true;
}

void CountdownTicker::Update(const engine::FrameTime& time) {
    if (paused_) return;
    const float dt = ScaledTime ? time.deltaSeconds : time.unscaledDeltaSeconds;
    if (SteppedMode)
        StepUpdate(dt);
    else
        PlainUpdate(dt);
}

void CountdownTicker::ReadProperties(const nlohmann::json& props, const engine::ReadContext& /*ctx*/) {
    if (const auto it = props.find("step"); it != props.end()) {
        if (it->is_number() && it->get<float>() > 0.0f)
            StepSeconds = it->get<float>();
        else
            engine::Log::Warn("countdown: template field 'step' must be a number above 0; using {}",
                              StepSeconds);
    }
    const auto readBool = [&props](const char* key, bool& out) {
        const auto it = props.find(key);
        if (it == props.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            engine::Log::Warn("countdown: template field '{}' must be true or false; using {}", key, out);
    };
    readBool("scaledTime", ScaledTime);
    readBool("steppedMode", SteppedMode);
}

void RegisterCountdownComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("CountdownTicker") != nullptr) return;
    registry.Register<CountdownTicker>("CountdownTicker");
}

}  // namespace game
