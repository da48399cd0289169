#include "core/services/haptic_service.h"

#include "core/data/global_state.h"
#include "core/services/android_vibration.h"
#include "engine/core/world.h"

namespace game::HapticService {

namespace {
// The engine time of each level's last pulse; none yet at start, so the very first pulse of a run is never
// taken for a repeat.
std::array<double, 3> lastPulse{0.0, 0.0, 0.0};
std::array<bool, 3> pulsed{false, false, false};

double Now() {
    engine::World* world = engine::World::Current();
    return world != nullptr ? world->Time().timeSeconds : 0.0;
}
}  // namespace

bool CanPulse(int level) {
    if (!GlobalState::IsShakeOn) return false;
    if (level < 0 || level >= static_cast<int>(lastPulse.size())) return false;
    const auto i = static_cast<std::size_t>(level);
    const double now = Now();
    // A microsecond of slack: frame times are sums of float steps, and a pulse 0.05 s after the last is
    // allowed.
    constexpr double kSlack = 1e-6;
    if (pulsed[i] && now - lastPulse[i] + kSlack < MinGap) return false;
    lastPulse[i] = now;
    pulsed[i] = true;
    return true;
}

void LightImpact(std::int64_t milliseconds) {
    if (CanPulse(0)) AndroidVibration::Haptic(HapticKind::LightImpact, milliseconds);
}

void MediumImpact() {
    if (CanPulse(1)) AndroidVibration::HapticPreset(HapticKind::MediumImpact);
}

void MediumImpactFor(std::int64_t milliseconds) {
    if (CanPulse(1)) AndroidVibration::Haptic(HapticKind::MediumImpact, milliseconds);
}

void ResetForTests() {
    lastPulse = {0.0, 0.0, 0.0};
    pulsed = {false, false, false};
}

}  // namespace game::HapticService
