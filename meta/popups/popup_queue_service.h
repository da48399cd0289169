// meta/popups/popup_queue_service.h: at most one automatic pop-up on the main screen after each battle.
// Battle ends queue a code; each showing of the main menu opens the first one, 0.4 s later, when its
// condition still holds. The game uses Instance(); tests reset it.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/framework/singleton.h"
#include "engine/time/timer_queue.h"
#include "meta/common/panel_opener.h"

namespace game {

// The pop-up codes, in the order the queue prefers them after a battle (sign-in first).
enum class PopupKind {
    None = 0,
    SignIn = 101,
    OnlineBox = 201,
    PiggyBankTip = 202,
    RateApp = 203,
    NoAdsOffer = 204,
    WeaponOffer = 205,
    OnlineGoldPool = 206,
    PromoteWebGame = 207,
    PromoteApp = 208,
};

// What the queue asks before it queues or shows a code; the defaults read the game's own services.
struct PopupConditions {
    std::function<bool()> isSignedInToday;  // the sign-in calendar
    std::function<bool()> isTutorialDone;   // the saved tutorial flag, or review mode
    std::function<bool()> isReviewMode;     // the remote review switch
};

class PopupQueueService : public Singleton<PopupQueueService> {
public:
    static constexpr float kShowDelaySeconds = 0.4f;

    // At a battle's end: appends at most one code: sign-in when not signed in today, the tutorial is done
    // and review mode is off; else the first due of the no-ads offer, the rate prompt, the gold pool (after
    // the tutorial), the piggy bank's first tip, a rolled box and the weapon offer.
    void QueueAfterBattle();
    // At sign-in: queues nothing; kept as the log-in step's own entry point.
    void QueueAfterLogin() {}
    // Restarts the 0.4 s wait (game time); when it ends on the main or sign-in screen, ShowNext runs.
    void ShowNextDelayed();
    // Removes the first code and opens its panel when the code's condition still holds; a stale or
    // unavailable code is consumed without a panel.
    void ShowNext();
    // The first code, removed; None when the queue is empty.
    PopupKind PopFirst();
    // Off the main and sign-in screens: hides the panel the queue opened last.
    void CloseIfLeftMain();

    [[nodiscard]] const std::deque<PopupKind>& Queue() const { return queue_; }
    [[nodiscard]] const std::string& OpenPanel() const { return openPanel_; }
    [[nodiscard]] bool IsWaiting() const { return timer_.IsValid() && !timer_.IsDone(); }

    void SetConditions(PopupConditions conditions) { conditions_ = std::move(conditions); }
    void SetPanelOpener(PanelOpener opener) { panels_ = std::move(opener); }

private:
    friend class Singleton<PopupQueueService>;
    PopupQueueService();
    ~PopupQueueService() { timer_.Cancel(); }

    [[nodiscard]] static bool IsOnMainScreen();
    void Open(std::string_view view, std::string_view notification, BodyValue body = {});

    std::deque<PopupKind> queue_;
    std::string openPanel_;  // the view the queue opened last; "" when none
    engine::Timer timer_;
    PopupConditions conditions_;
    PanelOpener panels_ = PanelOpener::Game();
};

// The switch for paid-purchase buttons: "NO" (off) unless switched on.
class StoreVisibilityService : public Singleton<StoreVisibilityService> {
public:
    [[nodiscard]] bool IsShopOff() const { return state_ == "NO"; }
    void SetShopOn(bool on) { state_ = on ? "YES" : "NO"; }

private:
    friend class Singleton<StoreVisibilityService>;
    StoreVisibilityService() = default;
    std::string state_ = "NO";
};

}  // namespace game
