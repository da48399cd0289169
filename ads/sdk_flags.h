// ads/sdk_flags.h: the process-wide ad-on-screen flag. Listeners set it when an ad shows (or a banner is
// clicked); the splash rule on resume reads and clears it. Safe from any thread.
#pragma once

#include <atomic>

namespace game {

class SdkFlags {
public:
    static void SetAdOnScreen(bool on) { Flag().store(on, std::memory_order_release); }
    [[nodiscard]] static bool IsAdOnScreen() { return Flag().load(std::memory_order_acquire); }

private:
    static std::atomic<bool>& Flag() {
        static std::atomic<bool> flag{false};
        return flag;
    }
};

}  // namespace game
