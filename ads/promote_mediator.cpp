/*
 * Fills a promotion pop-up and handles its button. Registration sets the fixed texts and binds the
 * button, the PromoteInit notification then reads the reward and writes the tip, and a click pays
 * by that kept reward. The widgets are looked up through Host at each use; without a host the
 * widget work is skipped, while the link, the coin notification and the hiding still go ahead.
 */
#include "ads/promote_mediator.h"

#include "ads/promote_view_host.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/core/game_object.h"
#include "engine/platform/url_opener.h"

namespace game {

namespace {

std::string FormatCount(std::string text, int count) {
    // Only the first "{0}" is replaced, and a text without one comes back unchanged. With count
    // 50, "Get {0} coins" becomes "Get 50 coins".
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

PromoteViewHost* PromoteMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<PromoteViewHost>() : nullptr;
}

std::vector<std::string> PromoteMediator::ListNotificationInterests() {
    // Both mediators hear it, whichever of the two pop-ups was opened.
    return {RegistEvent(std::string(UiNotification::PromoteInit), [this](INotification&) { Init(); })};
}

void PromoteMediator::OnRegister() {
    PromoteViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::Text* title = host->title.Get()) title->SetText(LocalizedTexts::BonusTitle);
    if (engine::Text* label = host->promoteLabel.Get()) label->SetText(LocalizedTexts::BonusClaim);
    if (engine::Button* button = host->promoteButton.Get())
        UiExtensions::AddClickWithSound(
            *button, [this] { ClickPromote(); }, "ui_sound_Rp_button");
}

void PromoteMediator::Init() {
    reward_ = CrossPromoteService::Instance().GetPromoteReward();
    // Stays empty for an Actor reward, and is still written below, so a tip from an earlier reward
    // does not remain.
    std::string tip;
    if (reward_.kind == PromoteRewardKind::Gun) {
        tip = LocalizedTexts::BonusGunTip;
    } else if (reward_.kind != PromoteRewardKind::Actor) {
        tip = FormatCount(LocalizedTexts::BonusCoinTip, reward_.count);
    }
    if (PromoteViewHost* host = Host(); host != nullptr && host->tip.Get() != nullptr)
        host->tip.Get()->SetText(tip);
}

void PromoteMediator::ClickPromote() {
    const CrossPromoteService& promote = CrossPromoteService::Instance();
    const std::string link = web_ ? promote.GetH5Url() : promote.GetAppUrl();
    if (!link.empty()) engine::OpenUrl(link);
    // Every kind other than Gun and Actor is paid as coins, the same split that Init uses for the
    // coin tip.
    if (reward_.kind != PromoteRewardKind::Gun && reward_.kind != PromoteRewardKind::Actor) {
        PromoteViewHost* host = Host();
        // The coins start at the button's world position, or at the origin when the host or the
        // button is missing.
        const glm::vec3 from = host != nullptr && host->promoteButton.Get() != nullptr
                                   ? host->promoteButton.Get()->GetTransform().Position()
                                   : glm::vec3(0.0f);
        Facade::Instance().SendNotification(
            AppNotification::GoldGainAnim,
            BodyArray{BodyValue(static_cast<double>(reward_.count)), BodyValue(from),
                      BodyValue(web_ ? "PromoteH5" : "PromoteApp")});
    }
    // Hidden last, so the button's position is read while the panel is still up.
    PanelService::Instance().HidePanel(viewType_);
}

}  // namespace game
