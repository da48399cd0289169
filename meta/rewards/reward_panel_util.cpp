/*
 * Wraps the ad, toast and sprite calls that the reward panels share. PlayRewardedVideo checks for
 * a loaded video first, so its callback runs only after a video was shown and rewarded.
 */
#include "meta/rewards/reward_panel_util.h"

#include "ads/ad_service.h"
#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/ui_notifications.h"
#include "meta/common/sprite_refresh.h"

namespace game::reward_ui {

bool IsVideoLoaded(std::string_view scene) {
    return AdService::Instance().IsLoaded(GlobalState::AdVideoId, std::string(scene));
}

void PlayRewardedVideo(std::string_view scene, std::function<void()> onRewarded) {
    if (!IsVideoLoaded(scene)) {
        Toast(LocalizedTexts::NoVideoAvailable);
        return;
    }
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, std::string(scene),
                                    [onRewarded = std::move(onRewarded)](bool rewarded) {
                                        // The second test matters because calling an empty
                                        // std::function throws.
                                        if (rewarded && onRewarded) onRewarded();
                                    });
}

void RefreshSpritesOf(IViewComponent* view) {
    // A null view, or one that is not a PanelView, casts to nullptr; so does a panel without a
    // root end up here as nothing to refresh.
    auto* panel = dynamic_cast<PanelView*>(view);
    if (engine::GameObject* root = panel != nullptr ? panel->Root() : nullptr)
        RefreshPlaceholderSprites(*root);
}

void RemoveNativeAd() {
    AdService::Instance().RemoveNative();
}

void Toast(const std::string& text) {
    Facade::Instance().SendNotification(UiNotification::ToastShow,
                                        BodyArray{BodyValue(text), BodyValue(2.0f)});
}

}  // namespace game::reward_ui
