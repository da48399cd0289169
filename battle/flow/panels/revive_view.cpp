/*
 * Runs the revive offer as a small state machine around open_ and watching_. Init opens the panel
 * in its free or its normal form, and only the normal form starts the ticker, whose ticks feed
 * OnTick to redraw the countdown and give up at zero. A click ends in Revive followed by Close, or
 * in GiveUp, which closes too; a video click first waits for OnVideoDone. Close clears open_, and
 * the handlers test that flag, so a late tick, click or ad completion changes nothing once the
 * panel is closed.
 */
#include "battle/flow/panels/revive_view.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "battle/flow/panels/panel_widgets.h"
#include "battle/flow/tutorial/tutorial_service.h"
#include "battle/player/service/player_service.h"
#include "core/data/global_state.h"
#include "core/data/localized_texts.h"
#include "core/data/play_stats_service.h"
#include "core/data/wallet_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/time/time.h"

namespace game {

using flow_panels::IsShown;
using flow_panels::Show;

namespace {

constexpr std::string_view kClickSound = "ui_sound_Rp_button";

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// Asked both to enable the button and again on the click, since availability can change between
// the two.
bool IsVideoLoaded() {
    return AdService::Instance().IsLoaded(GlobalState::AdVideoId, std::string(ReviveMediator::kVideoScene));
}

}  // namespace

// The base reads its own keys first, among them the close button that OnRegister binds. A handle
// added to the host needs a line here and one in RemapReferences.
void ReviveViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    ReadRef(props, "normalGroup", normalGroup, ctx);
    ReadRef(props, "ring", ring, ctx);
    ReadRef(props, "countdownText", countdownText, ctx);
    ReadRef(props, "videoButton", videoButton, ctx);
    ReadRef(props, "videoCaption", videoCaption, ctx);
    ReadRef(props, "diamondButton", diamondButton, ctx);
    ReadRef(props, "diamondCaption", diamondCaption, ctx);
    ReadRef(props, "priceText", priceText, ctx);
    ReadRef(props, "giveUpButton", giveUpButton, ctx);
    ReadRef(props, "giveUpCaption", giveUpCaption, ctx);
    ReadRef(props, "freeGroup", freeGroup, ctx);
    ReadRef(props, "freeTitle", freeTitle, ctx);
    ReadRef(props, "freeDescription", freeDescription, ctx);
    ReadRef(props, "freeButton", freeButton, ctx);
    ReadRef(props, "freeCaption", freeCaption, ctx);
    ReadRef(props, "ticker", ticker, ctx);
}

void ReviveViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(normalGroup);
    map.Remap(ring);
    map.Remap(countdownText);
    map.Remap(videoButton);
    map.Remap(videoCaption);
    map.Remap(diamondButton);
    map.Remap(diamondCaption);
    map.Remap(priceText);
    map.Remap(giveUpButton);
    map.Remap(giveUpCaption);
    map.Remap(freeGroup);
    map.Remap(freeTitle);
    map.Remap(freeDescription);
    map.Remap(freeButton);
    map.Remap(freeCaption);
    map.Remap(ticker);
}

void RegisterReviveViewHost() {
    engine::ComponentRegistry::Instance().Register<ReviveViewHost>("ReviveViewHost");
}

// Looked up afresh on each call, not cached. Null when the view is no PanelView, has no root or
// the root lacks the component, so callers test the result.
ReviveViewHost* ReviveMediator::Host() const {
    auto* view = dynamic_cast<PanelView*>(ViewComponent());
    engine::GameObject* root = view != nullptr ? view->Root() : nullptr;
    return root != nullptr ? root->GetComponent<ReviveViewHost>() : nullptr;
}

CountdownTicker* ReviveMediator::Ticker() const {
    ReviveViewHost* host = Host();
    return host != nullptr ? host->ticker.Get() : nullptr;
}

std::vector<std::string> ReviveMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(UiNotification::ReviveInit), [this](INotification&) { Init(); }),
            RegistEvent(std::string(AppNotification::AdVideoLoaded),
                        [this](INotification&) { RefreshAdState(); })};
}

void ReviveMediator::OnRegister() {
    ReviveViewHost* host = Host();
    if (host == nullptr) return;
    const auto bind = [](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get())
            UiExtensions::AddClickWithSound(*b, std::move(action), std::string(kClickSound));
    };
    bind(host->videoButton, [this] { ClickVideo(); });
    bind(host->diamondButton, [this] { ClickDiamonds(); });
    bind(host->giveUpButton, [this] { ClickGiveUp(); });
    bind(host->freeButton, [this] { ClickFreeRevive(); });
    // Closing counts as giving up and, unlike giveUpButton, is not held back by the delay in
    // OnTick.
    bind(host->closeButton, [this] { ClickGiveUp(); });
    if (CountdownTicker* ticker = host->ticker.Get())
        ticker->SetListener([this](double left) { OnTick(left); });
    // Shows the same constant that ClickDiamonds tests and spends, so label and charge cannot
    // drift apart.
    SetText(host->priceText, std::to_string(DiamondPrice));
    SetText(host->title, LocalizedTexts::ReviveTitle);
    SetText(host->videoCaption, LocalizedTexts::ReviveByVideo);
    SetText(host->diamondCaption, LocalizedTexts::ReviveByDiamonds);
    SetText(host->giveUpCaption, LocalizedTexts::ReviveGiveUp);
    SetText(host->freeTitle, LocalizedTexts::ReviveTutorialTitle);
    SetText(host->freeDescription, LocalizedTexts::ReviveTutorialText);
    SetText(host->freeCaption, LocalizedTexts::ReviveTutorialFree);
}

void ReviveMediator::Init() {
    open_ = true;
    // Forgets a video left over from an earlier showing; its completion then finds nothing awaited
    // and is dropped.
    watching_ = false;
    ReviveViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->normalGroup.Get(), false);
    Show(host->freeGroup.Get(), false);
    // Resets the display before the ticker runs: the ring is full and the text reads 8. With 0 s
    // elapsed, neither the give-up button nor the timeout is triggered.
    OnTick(ContinueSeconds);
    if (TutorialService::Instance().IsFirstContinueUsed()) {
        Show(host->normalGroup.Get(), true);
        if (CountdownTicker* ticker = host->ticker.Get()) ticker->Play(ContinueSeconds);
        // Decided once per showing; a balance that changes later does not move the button, so
        // ClickDiamonds checks again.
        Show(host->diamondButton.Get(), GlobalState::Diamonds >= DiamondPrice);
        Show(host->giveUpButton.Get(), false);
        if (engine::Text* caption = host->giveUpCaption.Get()) {
            // A fade still running from an earlier showing would raise the alpha again after the
            // reset to 0.
            engine::Tweens().KillTarget(*caption);
            caption->SetAlpha(0.0f);
        }
        RefreshAdState();
    } else {
        Show(host->freeGroup.Get(), true);
    }
    ShowFreeReviveButton();
}

// Derives everything from the time left. At 4.9 s the ring is filled to 4.9 / 8 = 0.6125, the text
// rounds up to 5, and 3.1 s have elapsed, which is past the 3 s delay, so the give-up button
// appears. At exactly 5.0 s it does not yet.
void ReviveMediator::OnTick(double timeLeft) {
    ReviveViewHost* host = Host();
    if (host == nullptr) return;
    if (engine::UiImage* ring = host->ring.Get())
        ring->SetFillAmount(static_cast<float>(timeLeft) / ContinueSeconds);
    SetText(host->countdownText, std::to_string(static_cast<int>(std::ceil(timeLeft))));
    if (ContinueSeconds - timeLeft > GiveUpDelaySeconds) ShowGiveUpButton();
    // GiveUp closes the panel and so clears open_; a further tick at or below zero cannot kill the
    // player twice.
    if (timeLeft <= 0.0 && open_) GiveUp();
}

// OnTick calls this on every tick past the delay; the IsShown test lets only the first one start
// the fade. The button stays unclickable until its caption is fully visible, or becomes clickable
// at once when there is no caption to fade.
void ReviveMediator::ShowGiveUpButton() {
    ReviveViewHost* host = Host();
    engine::Button* button = host != nullptr ? host->giveUpButton.Get() : nullptr;
    if (button == nullptr || IsShown(button)) return;
    Show(button, true);
    button->SetInteractable(false);
    engine::Text* caption = host->giveUpCaption.Get();
    if (caption == nullptr) {
        button->SetInteractable(true);
        return;
    }
    engine::Tweens().KillTarget(*caption);
    // The tween outlives this call, so its callbacks hold handles and test them instead of keeping
    // raw pointers.
    const engine::Handle<engine::Text> text(caption);
    const engine::Handle<engine::Button> handle(button);
    engine::Tweens()
        .To(
            caption->Alpha(), 1.0f, 1.0f,
            [text](float a) {
                if (engine::Text* t = text.Get()) t->SetAlpha(a);
            },
            text)
        .SetEase(engine::Ease::Linear)
        .OnComplete([handle] {
            if (engine::Button* b = handle.Get()) b->SetInteractable(true);
        });
}

void ReviveMediator::ShowFreeReviveButton() {
    ReviveViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->freeButton.Get(), true);
    SetText(host->freeTitle, LocalizedTexts::ReviveTutorialTitle);
}

void ReviveMediator::ClickVideo() {
    if (!open_ || watching_) return;
    if (!IsVideoLoaded()) {
        Facade::Instance().SendNotification(UiNotification::ToastShow,
                                            BodyValue(LocalizedTexts::NoVideoAvailable));
        return;
    }
    // The countdown waits while the video plays, so it cannot run out behind the ad.
    if (CountdownTicker* ticker = Ticker()) ticker->Pause();
    // Set before the ad is requested, so that even a completion delivered during ShowVideo counts
    // as awaited. It also blocks a second click.
    watching_ = true;
    AdService::Instance().ShowVideo(GlobalState::AdVideoId, std::string(kVideoScene),
                                    [this](bool rewarded) { OnVideoDone(rewarded); });
}

// Takes and clears the flag first, so one video yields at most one revive. Without a reward the
// offer stays open and the countdown goes on.
void ReviveMediator::OnVideoDone(bool rewarded) {
    const bool awaited = watching_;
    watching_ = false;
    if (!open_ || !awaited) return;
    if (!rewarded) {
        if (CountdownTicker* ticker = Ticker()) ticker->Resume();
        return;
    }
    // Kind 1 is a video revive and kind 2 a diamond one; the free revive records no kind.
    PlayStatsService::Instance().SetReviveKind(1);
    if (CountdownTicker* ticker = Ticker()) ticker->Stop();
    Revive();
    Close();
}

void ReviveMediator::ClickDiamonds() {
    if (!open_ || GlobalState::Diamonds < DiamondPrice) return;
    if (CountdownTicker* ticker = Ticker()) ticker->Stop();
    WalletService::Instance().SpendDiamonds(DiamondPrice, "revive");
    Revive();
    Close();
    PlayStatsService::Instance().SetReviveKind(2);
}

// Needs no ticker stop, because Init does not start the countdown for the free offer. Marking it
// used sends the next Init to the normal offer.
void ReviveMediator::ClickFreeRevive() {
    if (!open_) return;
    Revive();
    Close();
    TutorialService::Instance().MarkFirstContinueUsed();
}

void ReviveMediator::ClickGiveUp() {
    if (open_) GiveUp();
}

// Does not test open_ itself; both callers do so first.
void ReviveMediator::GiveUp() {
    PlayerService::Instance().Die();
    if (CountdownTicker* ticker = Ticker()) ticker->Stop();
    Close();
}

// Only announces the revive. Payment, statistics and closing are left to the callers.
void ReviveMediator::Revive() {
    Facade::Instance().SendNotification(AppNotification::GameContinue, BodyValue("revive"));
}

void ReviveMediator::Close() {
    open_ = false;
    AudioService::Instance().StopNamed(kDeathLoop);
    PanelService::Instance().HidePanel(ReviveView::kTypeName);
    AdService::Instance().RemoveNative();
}

// An unavailable video leaves the button visible but disabled, until AdVideoLoaded brings control
// back here.
void ReviveMediator::RefreshAdState() {
    ReviveViewHost* host = Host();
    if (engine::Button* b = host != nullptr ? host->videoButton.Get() : nullptr)
        b->SetInteractable(IsVideoLoaded());
}

}  // namespace game
