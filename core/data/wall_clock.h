// core/data/wall_clock.h: the one reading of "now" every timed feature uses (daily reset, sign-in, pacing).
// Tests fix it with SetWallClockForTests, so calendar rules can be checked at any moment of any day.
#pragma once

#include <cstdint>
#include <functional>

namespace game {

// Milliseconds since 1970-01-01 00:00 UTC: the system clock, or the fixed source tests installed.
[[nodiscard]] std::int64_t WallClockNowMs();
// Replaces the source; an empty function returns to the system clock. A headless run sets one that advances
// with its game time, so nothing it decides by the clock depends on the machine's speed.
void SetWallClockSource(std::function<std::int64_t()> nowMs);
// The same, for tests.
void SetWallClockForTests(std::function<std::int64_t()> nowMs);

// Keeps a fixed "now" for its lifetime, then gives the system clock back.
class ScopedWallClock {
public:
    explicit ScopedWallClock(std::int64_t nowMs);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
    void Set(std::int64_t nowMs) { now_ = nowMs; }
    void AdvanceSeconds(std::int64_t seconds) { now_ += seconds * 1000; }

private:
    std::int64_t now_;
};

}  // namespace game
