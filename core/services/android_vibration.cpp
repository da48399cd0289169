/*
 * Turns a haptic kind or a plain duration into calls on the engine's vibrator, and decides by the
 * device's API level whether an amplitude goes along. HapticPreset and Haptic choose the numbers
 * and end in VibrateOnce or VibrateWaveform, which fall back to LegacyVibrate or VibratePattern on
 * older levels. The level is parsed on first use and then shared through cachedLevel.
 */
#include "core/services/android_vibration.h"

#include "engine/haptics/device_info.h"
#include "engine/haptics/vibrator.h"

namespace game::AndroidVibration {

namespace {
constexpr int kLastLegacyLevel = 25;
// Negative means not read yet; SetSdkVersionForTests goes back to this state for a level of 0 or
// below.
int cachedLevel = -1;
bool UsesEffects() {
    // Level 25 still gets the calls without amplitudes; 26 is the first that uses them.
    return SdkVersion() > kLastLegacyLevel;
}
}  // namespace

int SdkVersion() {
    if (cachedLevel < 0) cachedLevel = engine::ParseApiLevel(engine::OperatingSystemDescription());
    return cachedLevel;
}

void SetSdkVersionForTests(int level) {
    cachedLevel = level > 0 ? level : -1;
}

void LegacyVibrate(std::int64_t milliseconds) {
    engine::Vibration().Vibrate(milliseconds, engine::kDefaultAmplitude);
}

void VibrateOnce(std::int64_t milliseconds, int amplitude) {
    if (!UsesEffects()) {
        LegacyVibrate(milliseconds);
        return;
    }
    engine::Vibration().Vibrate(milliseconds, amplitude);
}

void VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) {
    if (!UsesEffects()) {
        VibratePattern(timings, repeat);  // the old vibrator knows no amplitudes
        return;
    }
    engine::Vibration().VibrateWaveform(timings, amplitudes, repeat);
}

void VibratePattern(std::span<const std::int64_t> timings, int repeat) {
    // The empty span means timings without amplitudes.
    engine::Vibration().VibrateWaveform(timings, {}, repeat);
}

void VibrateMedium() {
    LegacyVibrate(MediumDuration);
}

void HandheldVibrate() {
    // 40 * 10 = 400 ms, on every API level.
    engine::Vibration().Vibrate(MediumDuration * 10, engine::kDefaultAmplitude);
}

void Cancel() {
    engine::Vibration().Cancel();
}

void HapticPreset(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
        case HapticKind::LightImpact:
        case HapticKind::LightMoveImpact:
            VibrateOnce(LightDuration, Amplitude);
            break;
        case HapticKind::MediumImpact:
            VibrateOnce(MediumDuration, Amplitude);
            break;
        case HapticKind::HeavyImpact:
            VibrateOnce(HeavyDuration, Amplitude);
            break;
        case HapticKind::Success:
            // Timings alternate pause and pulse: no wait, 18 ms on, 18 ms off, 300 ms on. The -1
            // means no repeat.
            VibrateWaveform(kSuccessTimings, kSuccessAmplitudes, -1);
            break;
        case HapticKind::Warning:
            VibrateWaveform(kWarningTimings, kWarningAmplitudes, -1);
            break;
        case HapticKind::Failure:
            VibrateWaveform(kFailureTimings, kFailureAmplitudes, -1);
            break;
    }
}

void Haptic(HapticKind kind, std::int64_t milliseconds) {
    switch (kind) {
        case HapticKind::LightImpact:
        case HapticKind::MediumImpact:
        case HapticKind::HeavyImpact:
        case HapticKind::LightMoveImpact:
            VibrateOnce(milliseconds, Amplitude);
            break;
        // Selection and the waveforms ignore milliseconds: Selection stays at 18 ms.
        default:
            HapticPreset(kind);
            break;
    }
}

}  // namespace game::AndroidVibration
