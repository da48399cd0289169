#include "meta/popups/popup_queue_service.h"

#include <algorithm>
#include <cctype>

#include "core/data/global_state.h"
#include "core/data/remote_config_service.h"
#include "core/data/save_data_store.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "engine/time/time.h"
#include "meta/signin/sign_in_service.h"

namespace game {

PopupQueueService::PopupQueueService()
    : conditions_{
          .isSignedInToday = [] { return SignInService::Instance().IsSignedInToday(); },
          .isTutorialDone =
              [] {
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
    if (!conditions_.isSignedInToday() && conditions_.isTutorialDone() && !conditions_.isReviewMode()) {
        queue_.push_back(PopupKind::SignIn);
        return;
    }
    // TODO: queue, in this order, the first that holds once its service exists: the no-ads offer (204), the
    // rate prompt (203), the online gold pool's pop-up after the tutorial (206), the piggy bank's first tip
    // (202), a rolled online box (201) and the weapon offer (205).
}

void PopupQueueService::ShowNextDelayed() {
    timer_.Cancel();
    timer_ = engine::Timers().Once(kShowDelaySeconds, [this] {
        timer_ = engine::Timer{};
        if (IsOnMainScreen()) ShowNext();
    });
}

PopupKind PopupQueueService::PopFirst() {
    if (queue_.empty()) return PopupKind::None;
    const PopupKind first = queue_.front();
    queue_.pop_front();
    return first;
}

void PopupQueueService::Open(std::string_view view, std::string_view notification) {
    openPanel_ = std::string(view);
    if (panels_.show) panels_.show(view, notification, {});
}

void PopupQueueService::ShowNext() {
    switch (PopFirst()) {
        case PopupKind::SignIn:
            // Checked again: the player may have signed in since the battle that queued it.
            if (!conditions_.isSignedInToday()) Open("SignInView", UiNotification::SignInInit);
            break;
        case PopupKind::OnlineBox:
            // TODO: open the online box's offer (body: int 0) when the box panel may show.
            break;
        case PopupKind::PiggyBankTip:
            // TODO: open the piggy bank and mark its first tip shown.
            break;
        case PopupKind::RateApp:
            // TODO: open the rate prompt while it is still due.
            break;
        case PopupKind::OnlineGoldPool:
            // TODO: mark the gold pool as popped and open it while it still holds gold.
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
    const bool blank = std::all_of(openPanel_.begin(), openPanel_.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return;
    if (panels_.hide) panels_.hide(openPanel_);
    openPanel_.clear();
}

}  // namespace game
