// core/services/sprite_frame_animator.h: flips the sprite of the image on the same object through a list
// of frames (the flying coins use it). The plain animator is ticked by its owner; the auto one ticks itself.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace game {

class SpriteFrameAnimator : public engine::Behaviour {
public:
    [[nodiscard]] const char* TypeName() const override { return "SpriteFrameAnimator"; }
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SpriteFrameAnimator>(*this);
    }

    // Starts (or restarts) it: a finished one-shot is rewound to its first frame (the last when running
    // backwards). Nothing without frames.
    void Play();
    void Pause() { SetEnabled(false); }
    // Steps to the next frame once its time has come; a one-shot stops after its last frame and runs its
    // completion action once. Without frames it stops.
    void Tick();
    void ResetToStart();
    // Frame count / frames per second, in seconds (0 when it does not move).
    [[nodiscard]] float Length() const;
    void SetOnComplete(std::function<void()> action) { onComplete_ = std::move(action); }
    [[nodiscard]] bool IsPlaying() const { return IsEnabled(); }

    void SetFrames(std::vector<std::shared_ptr<engine::Sprite>> frames) { frames_ = std::move(frames); }
    [[nodiscard]] int CurrentFrame() const { return current_; }

    int FramesPerSecond = 20;     // negative runs backwards, 0 holds
    bool UseUnscaledTime = true;  // real time: keeps running while the game is paused
    bool Loop = true;

    void Start() override { Play(); }
    // Keys: "framesPerSecond", "useUnscaledTime", "loop", "frames" (sprite names of the loaded sprite set).
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);

protected:
    void ShowFrame();
    void ShowFrame(bool keepPace);
    [[nodiscard]] double Now() const;

private:
    int current_ = 0;
    std::vector<std::shared_ptr<engine::Sprite>> frames_;
    engine::Handle<engine::UiImage> image_;
    double nextChange_ = 0.0;
    std::function<void()> onComplete_;
};

// Ticks itself every frame.
class AutoSpriteFrameAnimator final : public SpriteFrameAnimator {
public:
    [[nodiscard]] const char* TypeName() const override { return "AutoSpriteFrameAnimator"; }
    [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<AutoSpriteFrameAnimator>(*this);
    }
    void Update(const engine::FrameTime& /*time*/) override { Tick(); }
};

}  // namespace game
