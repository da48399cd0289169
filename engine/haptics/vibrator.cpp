/*
 * Turns one-shot and waveform requests into timed rumbles on a replaceable backend and keeps a
 * bounded record of the accepted requests. A waveform is a small state machine: step_ is the
 * current step, or -1 when none plays, and leftInStepSeconds_ is the time left in it.
 * VibrateWaveform enters the first step at once, and Tick must then be called with elapsed real
 * time to move on. A new request replaces the waveform in progress.
 */
#include "engine/haptics/vibrator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

float StrengthOf(int amplitude) {
    // Tested before the clamp, which would otherwise turn the default marker into an ordinary
    // strength.
    if (amplitude == kDefaultAmplitude) return 1.0f;
    return static_cast<float>(std::clamp(amplitude, 0, kMaxAmplitude)) / static_cast<float>(kMaxAmplitude);
}

std::uint32_t Milliseconds(std::int64_t ms) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, 0, 0x7FFFFFFF));
}

}  // namespace

Vibrator& Vibration() {
    // Needs a current world. The vibrator is created on first use and dies with that world.
    return World::Current()->Service<Vibrator>();
}

void RecordingVibratorBackend::Rumble(float strength, std::uint32_t milliseconds) {
    // Dropping the older half at once means the costly shift happens only once per half limit of
    // pulses, not on each one.
    if (pulses_.size() >= Vibrator::kRequestLimit)
        pulses_.erase(pulses_.begin(),
                      pulses_.begin() + static_cast<std::ptrdiff_t>(Vibrator::kRequestLimit / 2));
    pulses_.push_back({strength, milliseconds});
}

Vibrator::Vibrator() : backend_(std::make_unique<RecordingVibratorBackend>()) {}

Vibrator::~Vibrator() = default;

void Vibrator::UseBackend(std::unique_ptr<VibratorBackend> backend) {
    // The old backend is stopped while it still exists. step_ is untouched, so a waveform in
    // progress continues on the new backend from its next step.
    backend_->StopRumble();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingVibratorBackend>();
}

RecordingVibratorBackend* Vibrator::Recorder() {
    return dynamic_cast<RecordingVibratorBackend*>(backend_.get());
}

void Vibrator::Record(Request request) {
    if (requests_.size() >= kRequestLimit) {
        requests_.erase(requests_.begin(),
                        requests_.begin() + static_cast<std::ptrdiff_t>(kRequestLimit / 2));
    }
    requests_.push_back(std::move(request));
}

void Vibrator::Vibrate(std::int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0) return;
    // An explicit amplitude is at least 1, so 0 gives the weakest pulse here, while in a waveform
    // it means a pause.
    if (amplitude != kDefaultAmplitude) amplitude = std::clamp(amplitude, 1, kMaxAmplitude);
    Request request;
    request.milliseconds = milliseconds;
    request.amplitude = amplitude;
    Record(std::move(request));
    step_ = -1;
    backend_->Rumble(StrengthOf(amplitude), Milliseconds(milliseconds));
}

void Vibrator::VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                               int repeat) {
    const bool lengthsMatch = amplitudes.empty() || amplitudes.size() == timings.size();
    const bool anyNegative =
        std::any_of(timings.begin(), timings.end(), [](std::int64_t t) { return t < 0; });
    // A refused waveform isn't recorded and leaves the one in progress running.
    if (timings.empty() || !lengthsMatch || anyNegative) {
        Log::Warn("haptics: waveform of {} timings and {} amplitudes refused", timings.size(),
                  amplitudes.size());
        return;
    }
    const int count = static_cast<int>(timings.size());
    // A repeat that would loop over nothing (out of range, or only zero-length steps) plays once instead.
    if (repeat >= count ||
        (repeat >= 0 && std::accumulate(timings.begin() + repeat, timings.end(), std::int64_t{0}) == 0)) {
        // Timings {100, 0, 0} with repeat 1 would loop over a total of 0 ms, so they play once.
        repeat = -1;
    }
    if (repeat < -1) repeat = -1;
    Record({.kind = RequestKind::Waveform,
            .timings = {timings.begin(), timings.end()},
            .amplitudes = {amplitudes.begin(), amplitudes.end()},
            .repeat = repeat});
    timings_.assign(timings.begin(), timings.end());
    amplitudes_.assign(amplitudes.begin(), amplitudes.end());
    repeat_ = repeat;
    step_ = 0;
    leftInStepSeconds_ = 0.0;
    EnterStep();
}

void Vibrator::EnterStep() {
    // Zero-length steps are passed straight through; the guard above keeps a repeat from spinning here.
    while (step_ >= 0) {
        const std::size_t i = static_cast<std::size_t>(step_);
        const std::int64_t ms = timings_[i];
        // Without amplitudes, even steps pause and odd steps rumble: {0, 100, 50, 200} rumbles for
        // 100 ms, pauses for 50 and rumbles for 200.
        const int amplitude = amplitudes_.empty() ? (i % 2 == 1 ? kDefaultAmplitude : 0) : amplitudes_[i];
        if (ms > 0) {
            if (amplitude != 0) backend_->Rumble(StrengthOf(amplitude), Milliseconds(ms));
            // Added, not assigned, to carry over a late tick: with 100 ms left, a 130 ms tick
            // leaves -30, and a following 50 ms step starts with 20.
            leftInStepSeconds_ += static_cast<double>(ms) / 1000.0;
            return;
        }
        step_ += 1;
        if (step_ >= static_cast<int>(timings_.size())) step_ = repeat_;
    }
}

void Vibrator::Tick(double realSeconds) {
    if (step_ < 0 || !std::isfinite(realSeconds) || realSeconds <= 0.0) return;
    leftInStepSeconds_ -= realSeconds;
    // A long tick may cross several steps. The small tolerance ends a step whose remainder is only
    // floating-point rounding.
    while (step_ >= 0 && leftInStepSeconds_ <= 1e-9) {
        step_ += 1;
        if (step_ >= static_cast<int>(timings_.size())) step_ = repeat_;
        if (step_ >= 0) EnterStep();
    }
}

void Vibrator::Cancel() {
    Request request;
    request.kind = RequestKind::Cancel;
    Record(std::move(request));
    step_ = -1;
    backend_->StopRumble();
}

}  // namespace engine
