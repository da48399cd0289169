/*
 * Drives the rate prompt from star choice to store link. The host holds widget handles read from
 * panel data; the mediator fills the labels, binds the buttons and keeps the chosen star index and
 * the open flag. Both answers go through Close, but only a submission marks the player as rated.
 */
#include "meta/rate/rate_app.h"

#include <nlohmann/json.hpp>

#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "meta/rewards/reward_panel_util.h"

namespace game {

using namespace reward_ui;

// The property names are the keys of the panel data, so renaming one here leaves its handle
// unread.
void RateAppViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "submitButton", submitButton, ctx);
    ReadRef(props, "notNowButton", notNowButton, ctx);
    ReadRef(props, "headline", headline, ctx);
    ReadRef(props, "body", body, ctx);
    ReadRef(props, "submitText", submitText, ctx);
    ReadRef(props, "notNowText", notNowText, ctx);
    ReadRefs(props, "starButtons", starButtons, ctx);
    ReadRefs(props, "starImages", starImages, ctx);
}

// Repeats the handle list of ReadProperties: a handle missing here would not be remapped for a
// cloned panel.
void RateAppViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(submitButton);
    map.Remap(notNowButton);
    map.Remap(headline);
    map.Remap(body);
    map.Remap(submitText);
    map.Remap(notNowText);
    for (int i = 0; i < kStars; ++i) {
        map.Remap(starButtons[i]);
        map.Remap(starImages[i]);
    }
}

RateAppViewHost* RateAppMediator::Host() const {
    return HostOf<RateAppViewHost>(ViewComponent());
}

std::vector<std::string> RateAppMediator::ListNotificationInterests() {
    // The stars keep their last state: opening changes nothing but the open flag.
    return {RegistEvent(std::string(UiNotification::RateAppInit), [this](INotification&) {
        open_ = true;
        RefreshSpritesOf(ViewComponent());
    })};
}

// Without a host nothing is filled or bound, so the buttons stay without these handlers.
void RateAppMediator::OnRegister() {
    RateAppViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->headline.Get(), TextOf(85));
    SetText(host->body.Get(), TextOf(86));
    SetText(host->notNowText.Get(), TextOf(87));
    SetText(host->submitText.Get(), TextOf(88));
    Bind(
        host->submitButton.Get(), [this] { Submit(); }, "ui_sound_Rp_button");
    Bind(
        host->notNowButton.Get(), [this] { NotNow(); }, "ui_sound_Rp_button");
    // The template's star buttons pass their index.
    for (int i = 0; i < RateAppViewHost::kStars; ++i)
        Bind(host->starButtons[i].Get(), [this, i] { OnStar(i); });
    // Brings the images in line with the starting index: 4 lights all five.
    OnStar(star_);
}

// The index is clamped and stored before the host check, so Submit sees a valid choice even
// without widgets. Index 2 shows images 0 to 2 and hides 3 and 4.
void RateAppMediator::OnStar(int index) {
    star_ = std::clamp(index, 0, RateAppViewHost::kStars - 1);
    RateAppViewHost* host = Host();
    if (host == nullptr) return;
    for (int i = 0; i < RateAppViewHost::kStars; ++i) Show(host->starImages[i].Get(), i <= star_);
}

void RateAppMediator::Close() {
    open_ = false;
    PanelService::Instance().HidePanel(RateAppView::kTypeName);
}

// A low rating also counts as rated, which ends the prompts.
void RateAppMediator::Submit() {
    Close();
    RateAppService::Instance().SetRated();
    // The index is zero-based: 3 means four stars and goes on to the link, 2 means three stars and
    // stops here.
    if (star_ > 2) {
        if (GlobalState::StoreLink.empty()) {
            engine::Log::Info("rate: no store link set; nothing opened");
        } else {
            engine::OpenUrl(GlobalState::StoreLink);
        }
    }
}

void RateAppMediator::NotNow() {
    Close();  // still due at the next rating level
}

// Registered under the same type name that Close passes to HidePanel; the two must stay equal.
void InstallRatePanel() {
    SetPanelClasses(RateAppView::kTypeName, &MakePanel<RateAppView>, [] {
        engine::ComponentRegistry::Instance().Register<RateAppViewHost>("RateAppViewHost");
    });
}

}  // namespace game
