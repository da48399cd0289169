/*
 * Polls a condition per menu dot and turns changes into show and hide notifications. Init starts a
 * timer that calls Tick; Tick compares each source's answer with the state last sent and notifies
 * on a difference. The sources, shown and sent arrays share one index, the BadgeKind value, which
 * is also the notification's body.
 */
#include "meta/badges/badge_service.h"

#include "core/data/global_state.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/time/time.h"
#include "meta/missions/daily_mission_service.h"
#include "meta/signin/sign_in_service.h"

namespace game {

BadgeService::BadgeService() {
    BadgeSources sources;
    sources.dailyMission = [] { return DailyMissionService::Instance().HasDoneMissions(); };
    sources.signIn = [] { return !SignInService::Instance().IsSignedInToday(); };
    SetSources(std::move(sources));
}

void BadgeService::SetSources(BadgeSources sources) {
    // The order here must match the BadgeKind values, since position i fills sources_[i].
    std::function<bool()>* const given[] = {&sources.weaponShop, &sources.dailyMission, &sources.signIn,
                                            &sources.attribute, &sources.skinShop};
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (*given[i]) sources_[i] = std::move(*given[i]);
}

void BadgeService::Init() {
    if (timer_.IsValid() && !timer_.IsDone()) return;
    timer_ = engine::Timers().Repeat(ticks_ == 0 ? kIntervals[0] : kIntervals[1], [this] { Tick(); });
}

void BadgeService::Tick() {
    const bool onMain = GlobalState::GameState == AppNotification::GameMain ||
                        GlobalState::GameState == AppNotification::GameSignIn;
    // Leaves ticks_ alone too, so it counts completed checks.
    if (!onMain) return;  // in battle the dots keep their last state
    Facade& facade = Facade::Instance();
    for (int k = 0; k < kBadgeKindCount; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const bool now = sources_[i] ? sources_[i]() : false;
        // shown_ starts false, so without sent_ a dot whose first answer is false would look
        // unchanged and its hide would never go out.
        if (sent_[i] && now == shown_[i]) continue;
        shown_[i] = now;
        sent_[i] = true;
        facade.SendNotification(now ? BadgeNotification::BadgeShow : BadgeNotification::BadgeHide, k);
    }
    ++ticks_;
}

bool BadgeService::IsShown(BadgeKind kind) const {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < kBadgeKindCount && shown_[static_cast<std::size_t>(k)];
}

void BadgeService::ResetShown(BadgeKind kind) {
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= kBadgeKindCount) return;
    shown_[static_cast<std::size_t>(k)] = false;
    sent_[static_cast<std::size_t>(k)] = false;  // the next check sends its state again
}

}  // namespace game
