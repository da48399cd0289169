// battle/flow/countdown/countdown_ticker.h: a countdown on a panel template. Each frame (scaled or real
// time) it either steps down by whole steps, calling its listener once a step, or runs down smoothly,
// calling it every frame. Paused until Play.
//   ticker.SetListener([](double left) { ring.fillAmount = float(left) / 8.0f; });
//   ticker.Play(8.0);  // stepped: the listener hears 7, 6, ... 0, -1
#pragma once

#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace game {

class CountdownTicker final : public engine::ComponentBase<CountdownTicker> {
public:
    [[nodiscard]] const char* TypeName() const override { return "CountdownTicker"; }
    using Listener = std::function<void(double timeLeft)>;

    // Template keys: "step" (seconds, > 0), "scaledTime" and "steppedMode" (bools).
    float StepSeconds = 1.0f;
    bool ScaledTime = true;
    bool SteppedMode = true;

    // total = time left = t, running (the elapsed part of the step is kept).
    void Play(double seconds);
    // Paused, the step restarted.
    void Stop();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    [[nodiscard]] double TimeLeft() const { return timeLeft_; }
    [[nodiscard]] double Total() const { return total_; }
    [[nodiscard]] float StepElapsed() const { return elapsed_; }
    [[nodiscard]] bool IsPaused() const { return paused_; }

    // Stepped: a whole step off the time left each time a step's seconds have passed, while the time left is
    // not below 0. Plain: the frame's seconds off the time left every frame; pauses once below 0.
    void StepUpdate(float deltaSeconds);
    void PlainUpdate(float deltaSeconds);

    void Update(const engine::FrameTime& time) override;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

private:
    void Notify() const {
        if (listener_) listener_(timeLeft_);
    }

    double timeLeft_ = 0.0;
    double total_ = 0.0;
    float elapsed_ = 0.0f;
    bool paused_ = true;
    Listener listener_;
};

// Registers CountdownTicker with the component registry, so templates can name it. Safe to call twice.
void RegisterCountdownComponents();

}  // namespace game
