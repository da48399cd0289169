// core/services/android_vibration.h: vibration kinds turned into vibrator calls: effect one-shots and
// waveforms with amplitudes on API levels above 25, the older calls (no amplitudes) otherwise.
// Calls go to the current world's engine::Vibrator.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace game {

enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    LightMoveImpact = 7,
};

namespace AndroidVibration {

inline constexpr std::int64_t LightDuration = 18;
inline constexpr std::int64_t MediumDuration = 40;
inline constexpr std::int64_t HeavyDuration = 300;
inline constexpr std::int32_t Amplitude = 255;
inline constexpr std::array<std::int64_t, 4> kSuccessTimings{0, 18, 18, 300};
inline constexpr std::array<int, 4> kSuccessAmplitudes{0, 255, 0, 255};
inline constexpr std::array<std::int64_t, 4> kWarningTimings{0, 300, 18, 40};
inline constexpr std::array<int, 4> kWarningAmplitudes{0, 255, 0, 255};
inline constexpr std::array<std::int64_t, 8> kFailureTimings{0, 40, 18, 40, 18, 300, 18, 18};
inline constexpr std::array<int, 8> kFailureAmplitudes{0, 255, 0, 255, 0, 255, 0, 255};

// The preset of a kind (Selection and the impacts are one-shots, the others waveforms); other values do
// nothing.
void HapticPreset(HapticKind kind);
// With a given duration for the impacts; the other kinds play their preset.
void Haptic(HapticKind kind, std::int64_t milliseconds);

void VibrateOnce(std::int64_t milliseconds, int amplitude);
void VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat);
void VibratePattern(std::span<const std::int64_t> timings, int repeat);
void LegacyVibrate(std::int64_t milliseconds);
void VibrateMedium();
void HandheldVibrate();
void Cancel();

// The device's API level, read once from its OS description. A description without a readable level
// falls back to a modern level, never an error.
[[nodiscard]] int SdkVersion();
// Tests: pin the level (0 or below: read it again on next use).
void SetSdkVersionForTests(int level);

}  // namespace AndroidVibration
}  // namespace game
