// engine/runtime/runtime.h: one run of the game: the world, input and the frame loop in its fixed order.
// Frame order: dispatcher → input → fixed update (physics steps) → update → timers/tweens/routines → late
// update → render → end of frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

struct RuntimeOptions {
    bool headless = true;
    double fixedDeltaSeconds = 1.0 / 60.0;  // the step of every headless frame
    std::uint64_t seed = 1;
    int width = 540;
    int height = 960;
};

enum class FramePhase { Dispatch, Input, FixedUpdate, Update, Tick, LateUpdate, Render, EndOfFrame, Count };

// Where a frame's real step comes from: a measured clock when windowed, a fixed step when headless.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous call (the first call returns the nominal step).
    virtual double NextStepSeconds() = 0;
};
class FixedStepClock final : public FrameClock {
public:
    explicit FixedStepClock(double step) : step_(step) {}
    double NextStepSeconds() override { return step_; }

private:
    double step_;
};
// Measures real time and sleeps to hold the target frame rate.
class SystemFrameClock final : public FrameClock {
public:
    explicit SystemFrameClock(const GameClock& clock) : clock_(clock) {}
    double NextStepSeconds() override;

private:
    const GameClock& clock_;
    std::int64_t lastNs_ = 0;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The running runtime, or nullptr (pure unit tests make only a World).
    static Runtime* Current();

    [[nodiscard]] World& GetWorld() { return world_; }
    [[nodiscard]] Input& GetInput() { return input_; }
    [[nodiscard]] const RuntimeOptions& Options() const { return options_; }
    [[nodiscard]] bool IsHeadless() const { return options_.headless; }
    [[nodiscard]] int ScreenWidth() const { return width_; }
    [[nodiscard]] int ScreenHeight() const { return height_; }
    void SetScreenSize(int width, int height);
    void SetFrameClock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }

    // Runs fn in the given phase of every frame, after the runtime's own work for that phase, in the order
    // added. Ends when the returned token is dropped.
    [[nodiscard]] std::shared_ptr<void> AddHook(FramePhase phase, std::function<void()> fn);

    // One whole frame.
    void Step();
    // Steps until a quit is requested, or for maxFrames frames when maxFrames > 0; then sends the quit hooks.
    // Returns the number of frames run.
    std::int64_t Run(std::int64_t maxFrames);

    void RequestQuit() { quitRequested_ = true; }
    // Quits with an exit code for the process (the last request's code wins); main returns it.
    void RequestQuit(int exitCode) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    [[nodiscard]] bool IsQuitRequested() const;
    // 0 unless a quit asked for another code.
    [[nodiscard]] int ExitCode() const { return exitCode_; }
    // Application events from the platform (window minimised/restored, focus, SIGTERM).
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    [[nodiscard]] bool IsPaused() const { return paused_; }

    // Makes SIGINT and SIGTERM request a clean quit (the quit hooks still run).
    static void InstallSignalHandlers();

private:
    void RunHooks(FramePhase phase);

    RuntimeOptions options_;
    World world_;
    Input input_;
    std::unique_ptr<FrameClock> clock_;
    std::vector<std::weak_ptr<std::function<void()>>> hooks_[static_cast<int>(FramePhase::Count)];
    int width_;
    int height_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool quitSent_ = false;
    bool paused_ = false;
    bool focused_ = true;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
