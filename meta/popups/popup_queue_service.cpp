/*
 * Decides which single pop-up follows a battle and opens it later on the main screen. A battle's
 * end pushes a code onto the queue, a restartable timer waits, and the code is then popped and its
 * condition asked again, because the state may have changed in between. Opening goes through the
 * panel opener and records the view's name, which is what lets the service hide that panel once
 * the game has left the main screen.
 */
#include "meta/popups/popup_queue_service.h"

#include <algorithm>
#include <cctype>

#include "core/data/global_state.h"
#include "core/data/remote_config_service.h"
#include "core/data/save_data_store.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "engine/time/time.h"
#include "meta/rate/rate_app_service.h"
#include "meta/rewards/online_box_service.h"
#include "meta/rewards/online_gold_pool_service.h"
#include "meta/rewards/piggy_bank_service.h"
#include "meta/shop/shop_offer_service.h"
#include "meta/signin/sign_in_service.h"

namespace game {

// The defaults look the services up at each call, so the answers are current and building the
// queue touches none of them. The other checks ask their services directly and are not replaced by
// SetConditions.
PopupQueueService::PopupQueueService()
    : conditions_{
          .isSignedInToday = [] { return SignInService::Instance().IsSignedInToday(); },
          .isTutorialDone =
              [] {
                  // Review mode counts as a finished tutorial, so the gold pool can be queued
                  // then; sign-in cannot, since it also asks that review mode is off.
                  return RemoteConfigService::Instance().IsReviewMode() ||
                         SaveDataStore::Instance().GetTutorialDone();
              },
          .isReviewMode = [] { return RemoteConfigService::Instance().IsReviewMode(); },
      } {}

bool PopupQueueService::IsOnMainScreen() {
    return GlobalState::GameState == AppNotification::GameMain ||
           GlobalState::GameState == AppNotification::GameSignIn;
}

void PopupQueueService::QueueAfterBattle() {
    // While sign-in is due, none of the offers below is asked, so none of their times is stamped.
    if (!conditions_.isSignedInToday() && conditions_.isTutorialDone() && !conditions_.isReviewMode()) {
        queue_.push_back(PopupKind::SignIn);
        return;
    }
    // The first that holds, in this order. Each check may change its service (the offers and the box roll
    // stamp their times), so later ones run only when the earlier ones failed.
    if (ShopOfferService::Instance().ShouldShowNoAdsOffer()) {
        queue_.push_back(PopupKind::NoAdsOffer);
    } else if (RateAppService::Instance().ShouldPrompt()) {
        queue_.push_back(PopupKind::RateApp);
    } else if (conditions_.isTutorialDone() && OnlineGoldPoolService::Instance().ShouldPopup()) {
        queue_.push_back(PopupKind::OnlineGoldPool);
    } else if (PiggyBankService::Instance().ShouldShowFirstTip()) {
        queue_.push_back(PopupKind::PiggyBankTip);
    } else if (OnlineBoxService::Instance().RollOffer()) {
        queue_.push_back(PopupKind::OnlineBox);
    } else if (ShopOfferService::Instance().ShouldShowWeaponOffer()) {
        queue_.push_back(PopupKind::WeaponOffer);
    }
}

void PopupQueueService::ShowNextDelayed() {
    // A second call replaces the first: calls at 0.0 s and 0.3 s open one panel at 0.7 s, not two.
    timer_.Cancel();
    timer_ = engine::Timers().Once(kShowDelaySeconds, [this] {
        timer_ = engine::Timer{};
        // Off the main screen the code stays queued for a later call.
        if (IsOnMainScreen()) ShowNext();
    });
}

PopupKind PopupQueueService::PopFirst() {
    if (queue_.empty()) return PopupKind::None;
    const PopupKind first = queue_.front();
    queue_.pop_front();
    return first;
}

void PopupQueueService::Open(std::string_view view, std::string_view notification, BodyValue body) {
    openPanel_ = std::string(view);
    if (panels_.show) panels_.show(view, notification, std::move(body));
}

void PopupQueueService::ShowNext() {
    switch (PopFirst()) {
        case PopupKind::SignIn:
            // Checked again: the player may have signed in since the battle that queued it.
            if (!conditions_.isSignedInToday()) Open("SignInView", UiNotification::SignInInit);
            break;
        case PopupKind::OnlineBox:
            // The offer may show only while its roll is still pending.
            if (OnlineBoxService::Instance().HasPendingOffer())
                Open("OnlineBoxView", UiNotification::OnlineBoxInit, BodyValue(0));
            break;
        case PopupKind::PiggyBankTip:
            // Marked only when the panel opens; a bank that cannot pay out leaves the tip
            // unmarked.
            if (PiggyBankService::Instance().CanPayOut()) {
                Open("PiggyBankView", UiNotification::PiggyBankInit);
                PiggyBankService::Instance().SetFirstTipShown();
            }
            break;
        case PopupKind::RateApp:
            if (RateAppService::Instance().ShouldPrompt()) Open("RateAppView", UiNotification::RateAppInit);
            break;
        case PopupKind::OnlineGoldPool:
            // Collected since the battle: nothing to claim, so no panel.
            if (OnlineGoldPoolService::Instance().GetPoolGold() > 0) {
                OnlineGoldPoolService::Instance().SetPopped();
                Open("OnlineGoldPoolView", UiNotification::OnlineGoldPoolInit);
            }
            break;
        case PopupKind::PromoteWebGame:
        case PopupKind::PromoteApp:
            // TODO: advance the promotion index and open the web-game or app promotion (not remembered).
            break;
        case PopupKind::NoAdsOffer:
        case PopupKind::WeaponOffer:
        case PopupKind::None:
            break;  // no panel
    }
}

void PopupQueueService::CloseIfLeftMain() {
    if (IsOnMainScreen()) return;
    // An empty name counts as blank too, since all_of is true for no characters. The unsigned char
    // matters because isspace is undefined for negative values.
    const bool blank = std::all_of(openPanel_.begin(), openPanel_.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return;
    if (panels_.hide) panels_.hide(openPanel_);
    // Cleared so that a second call does not hide the panel again.
    openPanel_.clear();
}

}  // namespace game
