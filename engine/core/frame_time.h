// engine/core/frame_time.h: the frame's clock readings and the game clock (scaled and real time).
#pragma once

#include <cstdint>

namespace engine {

struct FrameTime {
    float deltaSeconds = 0.0f;          // scaled: 0 while the time scale is 0
    float unscaledDeltaSeconds = 0.0f;  // the frame's real step (clamped to maxDeltaSeconds)
    double timeSeconds = 0.0;           // scaled time since start
    double unscaledTimeSeconds = 0.0;   // unscaled time since start
    double realtimeSinceStartup = 0.0;  // real seconds since start, unclamped
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
};

// The game clock. The runtime feeds it one real step per frame: measured when windowed, a fixed step when
// headless, so a headless run is the same every time.
class GameClock {
public:
    [[nodiscard]] const FrameTime& Frame() const { return frame_; }
    [[nodiscard]] float TimeScale() const { return timeScale_; }
    // 0 stops scaled time; negative values read as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Longest step one frame may take, so a stall does not fling objects across the level.
    float maxDeltaSeconds = 1.0f / 3.0f;

    // Starts the next frame with the given real step in seconds.
    void Advance(double realStepSeconds) {
        const double step = realStepSeconds < 0.0 ? 0.0 : realStepSeconds;
        const float clamped = static_cast<float>(step > maxDeltaSeconds ? maxDeltaSeconds : step);
        frame_.frameCount += 1;
        frame_.realtimeSinceStartup += step;
        frame_.unscaledDeltaSeconds = clamped;
        frame_.unscaledTimeSeconds += clamped;
        frame_.timeScale = timeScale_;
        frame_.deltaSeconds = clamped * timeScale_;
        frame_.timeSeconds += frame_.deltaSeconds;
    }

private:
    FrameTime frame_;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
};

}  // namespace engine
