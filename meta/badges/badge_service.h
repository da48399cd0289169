// meta/badges/badge_service.h: the main menu's red dots, rechecked on a repeating timer while the player is
// on the main screen. A dot's notification goes out when it changes (and for every dot on the first check),
// so a dot already shown is never touched again. The game uses Instance(); tests reset it.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"

namespace game {

enum class BadgeKind { WeaponShop = 0, DailyMission = 1, SignIn = 2, Attribute = 3, SkinShop = 4 };
inline constexpr int kBadgeKindCount = 5;

namespace BadgeNotification {
// Body: the BadgeKind as an int.
inline constexpr std::string_view BadgeShow = "NOTICE_Kestrune_SHOW";
inline constexpr std::string_view BadgeHide = "NOTICE_SHOW_Kestrune_CLOSE";
}  // namespace BadgeNotification

// Where each dot's condition comes from; an empty one reads false. The defaults read the daily missions and
// the sign-in calendar; the weapon shop, talents and skin shop are installed by the composition root.
struct BadgeSources {
    std::function<bool()> weaponShop;    // an affordable locked gun
    std::function<bool()> dailyMission;  // a done, unclaimed mission
    std::function<bool()> signIn;        // not signed in today
    std::function<bool()> attribute;     // a talent upgrade affordable
    std::function<bool()> skinShop;      // a skin to buy
};

class BadgeService : public Singleton<BadgeService> {
public:
    static constexpr std::array<float, 2> kIntervals{1.0f, 3.0f};  // before the first check; after it

    // Starts the repeating check once (1 s while no check has run, 3 s otherwise).
    void Init();
    // One check: on the main or sign-in screen recomputes the five dots and sends each change; off them,
    // nothing changes.
    void Tick();

    // The next check sends every dot again, as a menu that was just built needs them all.
    void ResendAll() { sent_ = {}; }

    [[nodiscard]] bool IsShown(BadgeKind kind) const;
    void ResetShown(BadgeKind kind);
    [[nodiscard]] int TickCount() const { return ticks_; }

    // Replaces the sources given; an empty one keeps the current source.
    void SetSources(BadgeSources sources);

private:
    friend class Singleton<BadgeService>;
    BadgeService();
    ~BadgeService() { timer_.Cancel(); }

    std::array<bool, kBadgeKindCount> shown_{};
    std::array<bool, kBadgeKindCount> sent_{};  // a dot's state has been sent since it last changed outside
    std::array<std::function<bool()>, kBadgeKindCount> sources_;
    int ticks_ = 0;
    engine::Timer timer_;
};

}  // namespace game
