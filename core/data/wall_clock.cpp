/*
 * Answers every request for the time through one replaceable function, with the system clock as
 * the fallback.
 */
#include "core/data/wall_clock.h"

#include <chrono>

namespace game {

namespace {
std::function<std::int64_t()>& Source() {
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

std::int64_t WallClockNowMs() {
    if (Source()) return Source()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetWallClockSource(std::function<std::int64_t()> nowMs) {
    Source() = std::move(nowMs);
}

void SetWallClockForTests(std::function<std::int64_t()> nowMs) {
    SetWallClockSource(std::move(nowMs));
}

ScopedWallClock::ScopedWallClock(std::int64_t nowMs) : now_(nowMs) {
    // The lambda reads now_ through this, so Set and AdvanceSeconds show in the next reading
    // without installing a new source.
    SetWallClockForTests([this] { return now_; });
}

ScopedWallClock::~ScopedWallClock() {
    SetWallClockForTests({});
}

}  // namespace game
