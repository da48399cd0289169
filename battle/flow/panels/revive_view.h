// battle/flow/panels/revive_view.h: the revive panel ("ContinueView.ui_window_continueview", UI layer 100),
// shown 1 s after a fail that offers a revive. It gives the player 8 s to continue for a rewarded video or
// 10 diamonds, or once, while the tutorial's free revive is unused, for free. Giving up, the close button or
// the countdown reaching 0 lets the player die.
#pragma once

#include <string_view>

#include "battle/flow/countdown/countdown_ticker.h"
#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ReviveViewHost final : public engine::ComponentBase<ReviveViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ReviveViewHost"; }

    // The normal offer. "closeButton" (the base's key) is bound to give up by the mediator.
    engine::Handle<engine::RectTransform> normalGroup;  // "normalGroup"
    engine::Handle<engine::UiImage> ring;               // "ring": the countdown ring (filled)
    engine::Handle<engine::Text> countdownText;         // "countdownText"
    engine::Handle<engine::Button> videoButton;         // "videoButton"
    engine::Handle<engine::Text> videoCaption;          // "videoCaption"
    engine::Handle<engine::Button> diamondButton;       // "diamondButton"
    engine::Handle<engine::Text> diamondCaption;        // "diamondCaption"
    engine::Handle<engine::Text> priceText;             // "priceText"
    engine::Handle<engine::Button> giveUpButton;        // "giveUpButton"
    engine::Handle<engine::Text> giveUpCaption;         // "giveUpCaption"
    // The tutorial's free revive.
    engine::Handle<engine::RectTransform> freeGroup;  // "freeGroup"
    engine::Handle<engine::Text> freeTitle;           // "freeTitle"
    engine::Handle<engine::Text> freeDescription;     // "freeDescription"
    engine::Handle<engine::Button> freeButton;        // "freeButton"
    engine::Handle<engine::Text> freeCaption;         // "freeCaption"
    engine::Handle<CountdownTicker> ticker;           // "ticker"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class ReviveMediator final : public Mediator {
public:
    static constexpr const char* kName = "ReviveMediator";
    static constexpr std::string_view kVideoScene = "reward_vorn_revive";
    static constexpr std::string_view kDeathLoop = "battle_sound_Rp_frequentDeath";
    explicit ReviveMediator(IPanelView* view) : Mediator(kName, view) {}

    const float ContinueSeconds = 8.0f;
    const float GiveUpDelaySeconds = 3.0f;
    const int DiamondPrice = 10;

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    // ReviveInit: the normal offer with its countdown, or the free revive while it is unused.
    void Init();
    void OnTick(double timeLeft);
    void ShowGiveUpButton();
    void ShowFreeReviveButton();
    void ClickVideo();
    void OnVideoDone(bool rewarded);
    void ClickDiamonds();
    void ClickFreeRevive();
    void ClickGiveUp();
    void GiveUp();
    void Revive();
    void Close();
    // AdVideoLoaded: the video button follows the video's availability.
    void RefreshAdState();

    // Between Init and Close. A video completion that arrives after the panel closed (timeout, give-up)
    // is dropped: no revive into a finished battle.
    [[nodiscard]] bool IsOpen() const { return open_; }

private:
    [[nodiscard]] ReviveViewHost* Host() const;
    [[nodiscard]] CountdownTicker* Ticker() const;
    bool open_ = false;
    bool watching_ = false;  // a video is showing; its completion is awaited
};

class ReviveView final : public BasicPanelView<ReviveViewHost, ReviveMediator> {
public:
    static constexpr const char* kTypeName = "ReviveView";
    explicit ReviveView(PanelConfig config) : BasicPanelView(std::move(config)) {}

protected:
    [[nodiscard]] bool BindsOwnClose() const override { return true; }
};

void RegisterReviveViewHost();

}  // namespace game
