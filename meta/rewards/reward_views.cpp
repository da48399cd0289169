/*
 * Draws the reward panels and turns their taps into payments. Each panel has a host, which holds
 * handles to its widgets, and a mediator, which listens for notifications and binds the buttons.
 * An init notification fills the widgets from a service; outside the box claim it also sets open_.
 * A tap or a finished video then checks open_, closes the panel and asks the service to pay, in
 * that order, so a repeat finds open_ false. The box offer pays nothing itself: it opens the claim
 * panel, which takes the reward and pays it at the tap.
 */
#include "meta/rewards/reward_views.h"

#include <nlohmann/json.hpp>

#include "core/data/game_util.h"
#include "core/data/localized_texts.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/time/tween.h"
#include "meta/common/text_format.h"
#include "meta/popups/popup_queue_service.h"
#include "meta/rewards/air_drop_service.h"
#include "meta/rewards/free_diamond_service.h"
#include "meta/rewards/online_box_service.h"
#include "meta/rewards/online_gold_pool_service.h"
#include "meta/rewards/piggy_bank_service.h"
#include "meta/rewards/reward_notifications.h"
#include "meta/rewards/reward_panel_util.h"
#include "meta/store/piggy_purchase_service.h"

namespace game {

using namespace reward_ui;

namespace {

void Hide(const char* view) {
    PanelService::Instance().HidePanel(view);
}

// The two buttons' entrance: both at the centre, the second at scale 0; after `delay` the first slides to
// +200 and the second to -200 while it grows back.
void SplitButtons(engine::Transform* first, engine::Transform* second, float delay, engine::Timer& timer) {
    if (first == nullptr || second == nullptr) return;
    // The panel can open again while the last entrance still runs. Its tweens would go on moving
    // the buttons after the reset below, so they are killed first.
    engine::Tweens().KillTarget(*first);
    engine::Tweens().KillTarget(*second);
    first->SetLocalPosition(glm::vec3(0.0f));
    second->SetLocalPosition(glm::vec3(0.0f));
    second->SetLocalScale(glm::vec3(0.0f));
    // A delayed slide left from an earlier opening would otherwise fire too early in this one and
    // start a second set of tweens.
    timer.Cancel();
    // The lambda holds handles and not raw pointers, because the panel may be destroyed during the
    // delay. If either transform is gone by then, the slide is skipped.
    timer = engine::Timers().Once(delay, [first = engine::Handle<engine::Transform>(first),
                                          second = engine::Handle<engine::Transform>(second)] {
        engine::Transform* a = first.Get();
        engine::Transform* b = second.Get();
        if (a == nullptr || b == nullptr) return;
        engine::Tweens().LocalMoveTo(*a, {200.0f, 0.0f, 0.0f}, 0.4f);
        engine::Tweens().LocalMoveTo(*b, {-200.0f, 0.0f, 0.0f}, 0.4f);
        engine::Tweens().ScaleTo(*b, glm::vec3(1.0f), 0.4f);
    });
}

// The static inside the function is shared by all mediators and can be set before a panel exists.
// Until then the function is empty and has to be tested before it is called.
std::function<glm::vec3()>& CollectLookup() {
    static std::function<glm::vec3()> lookup;
    return lookup;
}
// Shared in the same way. While it is empty, KeepForLater holds the box at once, without an
// effect.
OnlineBoxMediator::KeepEffect& KeepEffectHook() {
    static OnlineBoxMediator::KeepEffect effect;
    return effect;
}
// While this is empty, a tap on the price button does nothing.
PiggyBankMediator::Purchase& PurchaseHook() {
    static PiggyBankMediator::Purchase purchase;
    return purchase;
}

// Registers each host type under its class name as text, so the text given here has to match the
// name a panel's data uses.
void RegisterRewardHosts() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<AirDropViewHost>("AirDropViewHost");
    r.Register<OnlineGoldPoolViewHost>("OnlineGoldPoolViewHost");
    r.Register<OnlineBoxViewHost>("OnlineBoxViewHost");
    r.Register<BoxRewardClaimViewHost>("BoxRewardClaimViewHost");
    r.Register<FreeDiamondViewHost>("FreeDiamondViewHost");
    r.Register<PiggyBankViewHost>("PiggyBankViewHost");
}

}  // namespace

// The member name doubles as the JSON key through #field, so renaming a host member also changes
// the key it is read from. The macro expects props and ctx in scope under these names.
#define READ(field) ReadRef(props, #field, field, ctx)
// For arrays: ReadRefs fills only as many entries as both the JSON array and the member have, and
// leaves an entry untouched when its value is not a string.
#define READS(field) ReadRefs(props, #field, field, ctx)

// ---- air drop

void AirDropViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(videoGroup);
    READ(videoButton);
    READ(videoLabel);
    READ(videoAmount);
    READ(multiplierText);
    READ(freeButton);
    READ(freeAmount);
    READ(freeLabel);
    READ(plainGroup);
    READ(plainButton);
    READ(plainLabel);
    READ(plainAmount);
}

// Keep this list in step with ReadProperties. A handle left out is not translated for the cloned
// panel and would still refer to the widget it was copied with.
void AirDropViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(videoGroup);
    map.Remap(videoButton);
    map.Remap(videoLabel);
    map.Remap(videoAmount);
    map.Remap(multiplierText);
    map.Remap(freeButton);
    map.Remap(freeAmount);
    map.Remap(freeLabel);
    map.Remap(plainGroup);
    map.Remap(plainButton);
    map.Remap(plainLabel);
    map.Remap(plainAmount);
}

AirDropViewHost* AirDropMediator::Host() const {
    return HostOf<AirDropViewHost>(ViewComponent());
}

std::vector<std::string> AirDropMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::AirDropInit), [this](INotification&) { HandleInit(); }),
        RegistEvent(std::string(AppNotification::AdVideoLoaded),
                    [this](INotification&) {
                        // A video that finishes loading while the panel exists makes the button
                        // usable. The host is looked up each time, as it can be null before the
                        // template arrives.
                        if (AirDropViewHost* h = Host(); h != nullptr && h->videoButton.Get() != nullptr)
                            h->videoButton.Get()->SetInteractable(IsVideoLoaded(kVideoScene));
                    }),
    };
}

// Captions and click listeners are set here and not in HandleInit, since listeners added at each
// opening would pile up and run several times per tap.
void AirDropMediator::OnRegister() {
    AirDropViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), TextOf(34));
    for (engine::Text* t : {host->videoLabel.Get(), host->freeLabel.Get(), host->plainLabel.Get()})
        SetText(t, TextOf(35));
    Bind(host->freeButton.Get(), [this] { ClaimFree(); });
    // The free button belongs to the layout with a video and the plain button to the one without;
    // both claim the single amount.
    Bind(host->plainButton.Get(), [this] { ClaimFree(); });
    Bind(host->videoButton.Get(), [this] { WatchVideo(); });
    // The base view's close hides the panel; the claim's bookkeeping follows it.
    if (engine::Button* b = host->closeButton.Get()) b->onClick.AddListener([this] { Close(); });
}

void AirDropMediator::HandleInit() {
    RefreshSpritesOf(ViewComponent());
    // Marks this opening as not yet paid. The claims test the flag and Close clears it, so one
    // opening pays at most once.
    open_ = true;
    AirDropViewHost* host = Host();
    if (host == nullptr) return;
    AirDropService& drop = AirDropService::Instance();
    const bool video = drop.ShouldOfferVideo();
    const float coins = drop.GetCoins();
    // Two layouts share the panel: the plain group alone when no video is offered, otherwise the
    // video group with the free button beside it.
    Show(host->plainGroup.Get(), !video);
    Show(host->videoGroup.Get(), video);
    Show(host->freeButton.Get(), video);
    if (!video) {
        SetText(host->plainAmount.Get(), GameUtil::FormatShortNumber(coins));
        return;
    }
    // The multiplier is rolled once per opening. With 1000 coins and a roll of 3 the video side
    // stands for 3000, the free side for 1000, and the badge reads x3. Pay later gets only a flag
    // and a position, not these figures.
    const int multiplier = drop.RollMultiplier();
    SetText(host->videoAmount.Get(), GameUtil::FormatShortNumber(coins * static_cast<float>(multiplier)));
    SetText(host->freeAmount.Get(), GameUtil::FormatShortNumber(coins));
    SetText(host->multiplierText.Get(), "x" + std::to_string(multiplier));
    // The null tests come before GetTransform; SplitButtons does nothing when either side is
    // missing.
    SplitButtons(host->videoGroup.Get() != nullptr ? &host->videoGroup.Get()->GetTransform() : nullptr,
                 host->freeButton.Get() != nullptr ? &host->freeButton.Get()->GetTransform() : nullptr, 3.0f,
                 buttonTimer_);
}

void AirDropMediator::ClaimFree() {
    if (!open_) return;
    // The position is read while the panel is still up. Close then comes before Pay, so open_ is
    // already false when the payment sends its notifications.
    const glm::vec3 at = WorldOf(Host());
    Close();
    AirDropService::Instance().Pay(false, at);
}

void AirDropMediator::WatchVideo() {
    // This guard covers the tap. The one in the callback covers the time until the completion, in
    // which another claim or the close button may have ended this opening.
    if (!open_) return;
    PlayRewardedVideo(kVideoScene, [this] {
        if (!open_) return;  // a duplicate completion after the claim pays nothing
        const glm::vec3 at = WorldOf(Host());
        Close();
        AirDropService::Instance().Pay(true, at);
    });
}

void AirDropMediator::Close() {
    open_ = false;
    // Without this, a panel closed within the first 3 s would still start its slide while hidden.
    buttonTimer_.Cancel();
    Hide(AirDropView::kTypeName);
    RemoveNativeAd();
}

// ---- online gold pool

void OnlineGoldPoolViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(tripleAmount);
    READ(singleAmount);
    READ(videoGroup);
    READ(videoButton);
    READ(videoLabel);
    READ(claimButton);
    READ(claimLabel);
}

// Each field that ReadProperties reads needs its line here too.
void OnlineGoldPoolViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(tripleAmount);
    map.Remap(singleAmount);
    map.Remap(videoGroup);
    map.Remap(videoButton);
    map.Remap(videoLabel);
    map.Remap(claimButton);
    map.Remap(claimLabel);
}

// The lookup tells where the gold flight starts. A new one replaces the one before it, and
// HandleInit asks it at the next opening.
void OnlineGoldPoolMediator::SetCollectButtonLookup(std::function<glm::vec3()> lookup) {
    CollectLookup() = std::move(lookup);
}

OnlineGoldPoolViewHost* OnlineGoldPoolMediator::Host() const {
    return HostOf<OnlineGoldPoolViewHost>(ViewComponent());
}

std::vector<std::string> OnlineGoldPoolMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::OnlineGoldPoolInit),
                    [this](INotification&) { HandleInit(); }),
        RegistEvent(std::string(RewardNotification::OnlineGoldPoolRefresh),
                    [this](INotification&) {
                        // The pool can go on filling while the panel is open, so each round
                        // redraws both amounts. A closed panel is brought up to date by
                        // HandleInit.
                        if (open_) Refresh();
                    }),
        RegistEvent(std::string(AppNotification::AdVideoLoaded),
                    [this](INotification&) {
                        if (auto* h = Host(); h != nullptr && h->videoButton.Get() != nullptr)
                            h->videoButton.Get()->SetInteractable(IsVideoLoaded(kVideoScene));
                    }),
    };
}

void OnlineGoldPoolMediator::OnRegister() {
    OnlineGoldPoolViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), TextOf(36));
    SetText(host->videoLabel.Get(), TextOf(13));
    SetText(host->claimLabel.Get(), TextOf(13));
    // The plain claim is multiplier 1; the video ends in the same Pay with 3.
    Bind(host->claimButton.Get(), [this] { Pay(1); });
    Bind(host->videoButton.Get(), [this] { WatchVideo(); });
    if (engine::Button* b = host->closeButton.Get()) b->onClick.AddListener([this] { Close(); });
}

void OnlineGoldPoolMediator::HandleInit() {
    RefreshSpritesOf(ViewComponent());
    open_ = true;
    // Asked once per opening and kept, so both claims start from the same spot. Without a lookup
    // the flight starts at the origin.
    collectAt_ = CollectLookup() ? CollectLookup()() : glm::vec3(0.0f);
    OnlineGoldPoolViewHost* host = Host();
    if (host != nullptr) {
        // The claim button grows in beside the video after 3 s.
        SplitButtons(host->videoGroup.Get() != nullptr ? &host->videoGroup.Get()->GetTransform() : nullptr,
                     host->claimButton.Get() != nullptr ? &host->claimButton.Get()->GetTransform() : nullptr,
                     3.0f, entrance_);
    }
    Refresh();
}

// The amounts are previews of what Claim would pay now. The tripling is done in double and
// narrowed to float only for the formatting: a pool of 2500 stands as 7500 and 2500.
void OnlineGoldPoolMediator::Refresh() {
    OnlineGoldPoolViewHost* host = Host();
    if (host == nullptr) return;
    const double gold = static_cast<double>(OnlineGoldPoolService::Instance().GetPoolGold());
    SetText(host->tripleAmount.Get(), GameUtil::FormatShortNumber(static_cast<float>(gold * 3.0)));
    SetText(host->singleAmount.Get(), GameUtil::FormatShortNumber(static_cast<float>(gold)));
}

// Both claims end here. The service pays what the pool holds at this moment, including rounds
// added while the video ran.
void OnlineGoldPoolMediator::Pay(int multiplier) {
    if (!open_) return;
    const glm::vec3 at = collectAt_;
    Close();
    // fromPanel keeps its default of true, so the flight carries the panel's source text and not
    // the menu's.
    OnlineGoldPoolService::Instance().Claim(multiplier, at);
}

void OnlineGoldPoolMediator::WatchVideo() {
    if (!open_) return;
    // The callback needs no check of its own, because Pay tests open_ again when the video has
    // ended.
    PlayRewardedVideo(kVideoScene, [this] { Pay(3); });
}

void OnlineGoldPoolMediator::Close() {
    open_ = false;
    Hide(OnlineGoldPoolView::kTypeName);
    RemoveNativeAd();
}

// ---- online box offer and countdown

void OnlineBoxViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(close);
    READ(countdown);
    READ(tips);
    READ(getText);
    READ(videoArea);
    READ(videoButton);
    READ(videoLabel);
    READ(earlyArea);
    READ(earlyButton);
    READ(earlyLabel);
    READ(keepButton);
    READ(keepLabel);
    READ(freeArea);
    READ(freeButton);
    READ(freeLabel);
}

// A widget added to this panel needs a line here as well as in ReadProperties.
void OnlineBoxViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(close);
    map.Remap(countdown);
    map.Remap(tips);
    map.Remap(getText);
    map.Remap(videoArea);
    map.Remap(videoButton);
    map.Remap(videoLabel);
    map.Remap(earlyArea);
    map.Remap(earlyButton);
    map.Remap(earlyLabel);
    map.Remap(keepButton);
    map.Remap(keepLabel);
    map.Remap(freeArea);
    map.Remap(freeButton);
    map.Remap(freeLabel);
}

// The effect gets the start position and a function that holds the box. It has to call that
// function, or the box is never added.
void OnlineBoxMediator::SetKeepEffect(KeepEffect effect) {
    KeepEffectHook() = std::move(effect);
}

OnlineBoxViewHost* OnlineBoxMediator::Host() const {
    return HostOf<OnlineBoxViewHost>(ViewComponent());
}

// The init body carries the mode; an init without a body counts as 0, a new offer.
std::vector<std::string> OnlineBoxMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::OnlineBoxInit),
                    [this](INotification& n) { HandleInit(n.Body().IsNone() ? 0 : n.Body().AsInt()); }),
        RegistEvent(std::string(AppNotification::AdVideoLoaded), [](INotification&) {}),
    };
}

void OnlineBoxMediator::OnRegister() {
    OnlineBoxViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), TextOf(112));
    SetText(host->getText.Get(), TextOf(113));
    SetText(host->tips.Get(), TextOf(116));
    SetText(host->keepLabel.Get(), TextOf(114));
    for (engine::Text* t : {host->videoLabel.Get(), host->earlyLabel.Get(), host->freeLabel.Get()})
        SetText(t, TextOf(115));
    Bind(
        host->close.Get(), [this] { Close(); }, "ui_sound_Rp_viewClose");
    Bind(host->videoButton.Get(), [this] { OpenByVideo(); });
    Bind(host->keepButton.Get(), [this] { KeepForLater(); });
    // Both buttons open the held box; the flag tells whether a video has to be watched first.
    Bind(host->earlyButton.Get(), [this] { OpenHeld(true); });
    Bind(host->freeButton.Get(), [this] { OpenHeld(false); });
}

// Mode 0 shows a new offer, to be opened by video or kept. Any other value shows the held box with
// its countdown, though OpenHeld acts only in mode 1.
void OnlineBoxMediator::HandleInit(int mode) {
    RefreshSpritesOf(ViewComponent());
    open_ = true;
    mode_ = mode;
    // An offer starts no countdown. A timer left from showing a held box would go on writing here
    // and could switch the offer to the layout for a finished wait.
    countdown_.Cancel();
    OnlineBoxViewHost* host = Host();
    if (host == nullptr) return;
    // The buttons and their areas go off first, so each branch below only turns on what it needs
    // and nothing stays from the last opening.
    Show(host->close.Get(), false);
    Show(host->keepButton.Get(), false);
    Show(host->videoArea.Get(), false);
    Show(host->earlyArea.Get(), false);
    Show(host->freeArea.Get(), false);
    if (mode == 0) {
        Show(host->videoArea.Get(), true);
        Show(host->keepButton.Get(), true);
        Show(host->getText.Get(), true);
        Show(host->countdown.Get(), false);
        Show(host->tips.Get(), false);
        return;
    }
    Show(host->close.Get(), true);
    Show(host->countdown.Get(), true);
    Show(host->tips.Get(), true);
    Show(host->earlyArea.Get(), true);
    Show(host->getText.Get(), false);
    // This has to come last: for a box already at 0 it goes straight on to OnTimeOver, whose
    // changes the lines above would otherwise undo.
    ShowCountdown();
}

// Only shows the time; the seconds are taken off by the service's Tick. An empty list counts as 0
// s and so also leads to OnTimeOver.
void OnlineBoxMediator::WriteCountdown() {
    const auto& boxes = OnlineBoxService::Instance().GetBoxes();
    const int remaining = boxes.empty() ? 0 : boxes.front().remainingSeconds;
    if (OnlineBoxViewHost* host = Host()) SetText(host->countdown.Get(), GameUtil::FormatMinSec(remaining));
    if (remaining <= 0) OnTimeOver();
}

void OnlineBoxMediator::ShowCountdown() {
    countdown_.Cancel();
    // The timer is made before the first write because that write may end the countdown. With 0 s
    // left, OnTimeOver cancels the timer just made; in the other order it would start afterwards
    // and keep running.
    countdown_ = engine::Timers().Repeat(1.0f, [this] { WriteCountdown(); });
    WriteCountdown();
}

// Swaps the early opening by video for the free one and takes the close button away. The timer is
// cancelled before the host test, so it stops even without a host.
void OnlineBoxMediator::OnTimeOver() {
    countdown_.Cancel();
    OnlineBoxViewHost* host = Host();
    if (host == nullptr) return;
    Show(host->freeArea.Get(), true);
    Show(host->getText.Get(), true);
    Show(host->close.Get(), false);
    Show(host->countdown.Get(), false);
    Show(host->tips.Get(), false);
    Show(host->earlyArea.Get(), false);
}

void OnlineBoxMediator::OpenByVideo() {
    // Only a new offer is opened here; a held box goes through OpenHeld.
    if (!open_ || mode_ != 0) return;
    PlayRewardedVideo(kVideoScene, [this] {
        if (!open_ || mode_ != 0) return;  // the offer was opened already
        Close();
        // The body is the video flag and a box index. The index is -1 because an opening by video
        // takes the pending offer, and the claim panel then does not read it.
        PanelService::Instance().ShowPanelWithBody(BoxRewardClaimView::kTypeName,
                                                   UiNotification::BoxRewardClaimInit,
                                                   BodyArray{BodyValue(true), BodyValue(-1)});
    });
}

void OnlineBoxMediator::KeepForLater() {
    if (!open_ || mode_ != 0) return;
    // Read before Close hides the panel, as the effect starts from here.
    const glm::vec3 from = WorldOf(Host());
    Close();
    if (!OnlineBoxService::Instance().GetBoxes().empty()) return;  // the offer is gone
    // The lambda captures nothing, so an effect may call it long after the panel has closed. When
    // AddBox refuses, the menu is not told to show a timer.
    auto hold = [] {
        if (OnlineBoxService::Instance().AddBox())
            Facade::Instance().SendNotification(RewardNotification::MainMenuBoxTimer);
    };
    if (KeepEffectHook()) {
        KeepEffectHook()(from, hold);
    } else {
        hold();
    }
}

// Opens the held box, after a video if asked. Either way the claim panel takes the timed reward:
// the video shortens the wait and does not change the reward. The time left is not tested here;
// the free button is shown only by OnTimeOver.
void OnlineBoxMediator::OpenHeld(bool byVideo) {
    if (!open_ || mode_ != 1 || OnlineBoxService::Instance().GetBoxes().empty()) return;
    auto open = [this] {
        // Tested again because after a video this runs later, when the panel may be closed or the
        // box already taken.
        if (!open_ || OnlineBoxService::Instance().GetBoxes().empty()) return;
        Close();
        Facade::Instance().SendNotification(RewardNotification::MainMenuBoxClosed);
        // Index 0 is the one box the service can hold. It leaves the list when the claim panel
        // handles this init, not here.
        PanelService::Instance().ShowPanelWithBody(BoxRewardClaimView::kTypeName,
                                                   UiNotification::BoxRewardClaimInit,
                                                   BodyArray{BodyValue(false), BodyValue(0)});
    };
    if (byVideo) {
        PlayRewardedVideo(kVideoScene, open);
    } else {
        open();
    }
}

void OnlineBoxMediator::Close() {
    open_ = false;
    // The repeating timer would otherwise go on writing to the hidden panel every second.
    countdown_.Cancel();
    Hide(OnlineBoxView::kTypeName);
    RemoveNativeAd();
}

// ---- box claim

void BoxRewardClaimViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    // The arrays run in step, one slot per reward type: 0 for gold, 1 for stamina, 2 for diamonds.
    READS(objects);
    READS(claimButtons);
    READS(claimLabels);
    READS(amounts);
}

void BoxRewardClaimViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    for (int i = 0; i < kTypes; ++i) {
        map.Remap(objects[i]);
        map.Remap(claimButtons[i]);
        map.Remap(claimLabels[i]);
        map.Remap(amounts[i]);
    }
}

BoxRewardClaimViewHost* BoxRewardClaimMediator::Host() const {
    return HostOf<BoxRewardClaimViewHost>(ViewComponent());
}

std::vector<std::string> BoxRewardClaimMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::BoxRewardClaimInit),
                    [this](INotification& n) {
                        const BodyValue& body = n.Body();
                        // Expects an array of at least two values, the video flag and the box
                        // index. Any other body reads as false and 0, which takes the first held
                        // box.
                        const bool array = body.Is(BodyKind::Array) && body.AsArray().size() >= 2;
                        HandleInit(array && body.AsArray()[0].AsBool(),
                                   array ? body.AsArray()[1].AsInt() : 0);
                    }),
        RegistEvent(std::string(AppNotification::AdVideoLoaded), [](INotification&) {}),
    };
}

void BoxRewardClaimMediator::OnRegister() {
    BoxRewardClaimViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), TextOf(117));
    for (int i = 0; i < BoxRewardClaimViewHost::kTypes; ++i) {
        SetText(host->claimLabels[i].Get(), TextOf(119));
        // Each type has its own button, but they share one action: Claim pays whatever reward is
        // stored, whichever button was tapped.
        Bind(host->claimButtons[i].Get(), [this] { Claim(); });
    }
}

// Takes the reward out of the service when the panel opens, not at the tap. From then until Claim
// it is kept only in type_ and amount_.
void BoxRewardClaimMediator::HandleInit(bool fromVideo, int boxIndex) {
    RefreshSpritesOf(ViewComponent());
    OnlineBoxService& boxes = OnlineBoxService::Instance();
    const std::optional<OnlineBoxReward> reward =
        fromVideo ? boxes.OpenOfferByVideo() : boxes.TakeTimeReward(boxIndex);
    // Without a reward the type is 0, which matches no slot below, so every reward object is
    // hidden.
    type_ = reward ? reward->type : 0;
    amount_ = reward ? reward->amount : 0;
    BoxRewardClaimViewHost* host = Host();
    if (host == nullptr) return;
    const std::string caption = TextOf(118);
    for (int i = 0; i < BoxRewardClaimViewHost::kTypes; ++i) {
        // Types count from 1 and slots from 0: stamina, type 2, shows slot 1 and hides slots 0 and
        // 2.
        const bool shown = type_ == i + 1;
        Show(host->objects[i].Get(), shown);
        if (!shown) continue;
        // Gold has a colour of its own, and the other two types share one. The amount after it is
        // written in full, not shortened.
        const char* color = type_ == 1 ? "#FFF962" : "#00F0FF";
        SetText(host->amounts[i].Get(), caption + "  <Color=" + color + ">" +
                                            std::to_string(static_cast<long long>(amount_)) + "</Color>");
    }
    if (type_ == 0) engine::Log::Warn("box claim: no reward to show; only the close button is offered");
}

void BoxRewardClaimMediator::Claim() {
    // Copied out before the members are cleared, since PayReward at the end still needs the
    // values.
    const OnlineBoxReward reward{type_, amount_};
    type_ = 0;  // paid once: a second tap finds nothing
    amount_ = 0;
    const glm::vec3 at = WorldOf(Host());
    Hide(BoxRewardClaimView::kTypeName);
    RemoveNativeAd();
    // With no reward stored, the tap still closes the panel but sends nothing.
    if (reward.type != 0) OnlineBoxService::PayReward(reward, at);
}

// ---- free diamonds

void FreeDiamondViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(videoButton);
    READ(videoLabel);
    READ(doubleLabel);
    READ(tip);
    READ(progressFill);
    READ(amount);
    READ(maxMarker);
    READ(videoArea);
    READS(stepLabels);
}

void FreeDiamondViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(videoButton);
    map.Remap(videoLabel);
    map.Remap(doubleLabel);
    map.Remap(tip);
    map.Remap(progressFill);
    map.Remap(amount);
    map.Remap(maxMarker);
    map.Remap(videoArea);
    // The step labels are handles too, so the array is remapped entry by entry.
    for (auto& h : stepLabels) map.Remap(h);
}

FreeDiamondViewHost* FreeDiamondMediator::Host() const {
    return HostOf<FreeDiamondViewHost>(ViewComponent());
}

std::vector<std::string> FreeDiamondMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::FreeDiamondInit), [this](INotification&) { HandleInit(); }),
        RegistEvent(std::string(AppNotification::AdVideoLoaded),
                    [this](INotification&) {
                        if (auto* h = Host(); h != nullptr && h->videoButton.Get() != nullptr)
                            h->videoButton.Get()->SetInteractable(IsVideoLoaded(kVideoScene));
                    }),
    };
}

void FreeDiamondMediator::OnRegister() {
    FreeDiamondViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), TextOf(41));
    SetText(host->videoLabel.Get(), TextOf(111));
    SetText(host->doubleLabel.Get(), TextOf(42));
    SetText(host->tip.Get(), TextOf(43));
    const auto& multipliers = FreeDiamondService::Instance().GetMultipliers();
    // The labels start at the second multiplier, so the table needs at least kSteps + 1 entries;
    // the first one gets no label here.
    for (int k = 0; k < FreeDiamondViewHost::kSteps; ++k) {
        std::string m = std::to_string(multipliers[k + 1]);
        m.erase(m.find_last_not_of('0') + 1);  // the shortest decimal form: 1.200000 -> 1.2, 2.000000 -> 2
        // The trim above stops at the decimal point, so zeros of the whole part stay: 10.000000
        // becomes 10. and then 10.
        if (!m.empty() && m.back() == '.') m.pop_back();
        SetText(host->stepLabels[k].Get(), "x" + m);
    }
    Bind(host->videoButton.Get(), [this] { WatchVideo(); });
    if (engine::Button* b = host->closeButton.Get()) b->onClick.AddListener([this] { Close(); });
}

void FreeDiamondMediator::HandleInit() {
    RefreshSpritesOf(ViewComponent());
    open_ = true;
    FreeDiamondViewHost* host = Host();
    if (host == nullptr) return;
    const FreeDiamondService& free = FreeDiamondService::Instance();
    // The fill is held to at most 1, whatever progress the service reports.
    if (engine::UiImage* fill = host->progressFill.Get())
        fill->SetFillAmount(std::min(1.0f, free.GetProgress()));
    SetText(host->amount.Get(), std::to_string(free.GetCurrentDiamonds()));
    Show(host->maxMarker.Get(), free.IsMax());
    Show(host->videoArea.Get(), true);
}

// Nothing is redrawn after the payment: the panel closes first, and the next HandleInit reads the
// new progress.
void FreeDiamondMediator::WatchVideo() {
    if (!open_) return;
    PlayRewardedVideo(kVideoScene, [this] {
        if (!open_) return;  // one payment per opening
        const glm::vec3 at = WorldOf(Host());
        Close();
        FreeDiamondService::Instance().PayVideo(at);
    });
}

void FreeDiamondMediator::Close() {
    open_ = false;
    Hide(FreeDiamondView::kTypeName);
    RemoveNativeAd();
}

// ---- piggy bank

void PiggyBankViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(storedText);
    READ(fillBar);
    READ(payLimitText);
    READ(capText);
    READ(hint);
    READ(priceButton);
    READ(priceLabel);
    READ(videoButton);
    READ(videoLabel);
    READ(buttonGroup);
}

// Also to be kept in step with the fields read above.
void PiggyBankViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(storedText);
    map.Remap(fillBar);
    map.Remap(payLimitText);
    map.Remap(capText);
    map.Remap(hint);
    map.Remap(priceButton);
    map.Remap(priceLabel);
    map.Remap(videoButton);
    map.Remap(videoLabel);
    map.Remap(buttonGroup);
}

// The purchase function is handed a callback and reports its grant through it, which leads to
// OnPurchaseResult.
void PiggyBankMediator::SetPurchase(Purchase purchase) {
    PurchaseHook() = std::move(purchase);
}

PiggyBankViewHost* PiggyBankMediator::Host() const {
    return HostOf<PiggyBankViewHost>(ViewComponent());
}

std::vector<std::string> PiggyBankMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::PiggyBankInit), [this](INotification&) { HandleInit(); })};
}

void PiggyBankMediator::OnRegister() {
    PiggyBankViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), TextOf(30));
    SetText(host->hint.Get(), TextOf(47));
    Bind(
        host->videoButton.Get(), [this] { WatchVideo(); }, "ui_sound_Rp_select");
    // The price button buys only while the store switch is on, and only through the local store.
    Bind(host->priceButton.Get(), [this] {
        // Tested at the tap and not only when the panel was drawn, because the store switch or the
        // bank may have changed since then.
        if (!open_ || StoreVisibilityService::Instance().IsShopOff() || !PurchaseHook()) return;
        if (!PiggyBankService::Instance().CanPayOut()) return;
        PurchaseHook()([this](const PiggyGrant& grant) { OnPurchaseResult(grant); });
    });
    // Only the flag is cleared here, as the base view's own close hides the panel. A video that
    // ends later then pays nothing.
    if (engine::Button* b = host->closeButton.Get()) b->onClick.AddListener([this] { open_ = false; });
}

// Writes the caption with the count behind it, such as 2/4 after two counted videos.
void PiggyBankMediator::WriteVideoCaption() {
    const PiggyBankService& bank = PiggyBankService::Instance();
    if (PiggyBankViewHost* host = Host())
        SetText(host->videoLabel.Get(), TextOf(13) + " " + std::to_string(bank.GetVideoCount()) + "/" +
                                            std::to_string(bank.GetVideoCountMax()));
}

void PiggyBankMediator::HandleInit() {
    RefreshSpritesOf(ViewComponent());
    open_ = true;
    PiggyBankViewHost* host = Host();
    if (host == nullptr) return;
    const PiggyBankService& bank = PiggyBankService::Instance();
    if (engine::RectTransform* bar = host->fillBar.Get()) {
        // Only the right edge moves; the y offset is written back as it was. At 25 of 50 diamonds
        // the fill is 0.5 and the edge lies at half of EmptyBarOffset; at 50 it lies at 0.
        const glm::vec2 max = bar->OffsetMax();
        bar->SetOffsetMax({(1.0f - bank.GetFill()) * EmptyBarOffset, max.y});
    }
    SetText(host->storedText.Get(), std::to_string(bank.GetStored()));
    SetText(host->priceLabel.Get(), "$1.99");
    SetText(host->payLimitText.Get(), std::to_string(bank.GetPayLimit()));
    SetText(host->capText.Get(), std::to_string(bank.GetCap()));
    WriteVideoCaption();
    // The two ways to empty the bank exclude each other: the price button with the store on, the
    // video button with it off. Below the pay limit the button is disabled.
    const bool storeOn = !StoreVisibilityService::Instance().IsShopOff();
    const bool payable = bank.CanPayOut();
    Show(host->priceButton.Get(), storeOn);
    Show(host->videoButton.Get(), !storeOn);
    if (auto* b = host->priceButton.Get()) b->SetInteractable(payable);
    if (auto* b = host->videoButton.Get()) b->SetInteractable(payable);
    Show(host->hint.Get(), payable);
    Show(host->buttonGroup.Get(), true);
    // Runs last because it replaces the hint text and, with the store off, sets the visibility
    // once more.
    ShowButtons();
}

void PiggyBankMediator::ShowButtons() {
    PiggyBankViewHost* host = Host();
    if (host == nullptr) return;
    const PiggyBankService& bank = PiggyBankService::Instance();
    // The value handed over is the number of videos still needed: 4 - 1 = 3 after one. FormatText
    // gets only this one, so {1} is filled by hand below.
    std::string hint = FormatText(
        TextOf(96),
        "<Color=5EEA4B>" + std::to_string(bank.GetVideoCountMax() - bank.GetVideoCount()) + "</Color>");
    const std::size_t at = hint.find("{1}");
    // Skipped for a text without {1}, since replacing at npos would throw.
    if (at != std::string::npos)
        hint.replace(at, 3, "<Color=87F4FE>" + std::to_string(bank.GetStored()) + "</Color>");
    SetText(host->hint.Get(), hint);
    Show(host->buttonGroup.Get(), true);
    // With the store off, the group, the hint and the video button are up only while the bank is
    // payable. With it on, the group stays and the price button is merely disabled.
    if (StoreVisibilityService::Instance().IsShopOff()) {
        const bool payable = bank.CanPayOut();
        Show(host->buttonGroup.Get(), payable);
        Show(host->hint.Get(), payable);
        Show(host->videoButton.Get(), payable);
    }
}

void PiggyBankMediator::WatchVideo() {
    if (!open_) return;
    PlayRewardedVideo(kVideoScene, [this] { OnVideoResult(true); });
}

void PiggyBankMediator::OnVideoResult(bool rewarded) {
    if (!rewarded || !open_) return;  // a completion after the panel closed pays nothing
    // Read before the panel may be closed below.
    const glm::vec3 at = WorldOf(Host());
    // The service counts only while payable and pays the whole bank at the fourth video.
    const bool paysNow = PiggyBankService::Instance().GetVideoCount() + 1 >= PiggyBankService::kVideoTarget &&
                         PiggyBankService::Instance().CanPayOut();
    // paysNow is worked out before OnVideoRewarded, because a payout sets the count and the bank
    // back to 0. With 3 videos counted, 3 + 1 reaches the target, and the panel closes before the
    // flight is sent.
    if (paysNow) Close();
    PiggyBankService::Instance().OnVideoRewarded(at);
    // The panel stays open below the target, so the caption and the number of videos left in the
    // hint are written again.
    if (!paysNow) {
        WriteVideoCaption();
        ShowButtons();
    }
}

void PiggyBankMediator::OnPurchaseResult(const PiggyGrant& grant) {
    // An unpaid grant leaves the panel open and unchanged.
    if (!grant.paid) return;
    const glm::vec3 at = WorldOf(Host());
    Close();
    // The grant credited the diamonds already: they fly as a picture only.
    Facade::Instance().SendNotification(
        AppNotification::DiamondResultAnim,
        BodyArray{BodyValue(grant.diamonds), BodyValue(at), BodyValue(at + glm::vec3(0.0f, 3.0f, 0.0f)),
                  BodyValue(BodyCallback([] {}))});
}

void PiggyBankMediator::Close() {
    open_ = false;
    Hide(PiggyBankView::kTypeName);
}

#undef READ
#undef READS

// Ties each panel's type name to the function that builds it and to the host registration. Run it
// before the first of these panels is shown by name.
void InstallRewardPanels() {
    // One host registration serves the six rows; registering twice is harmless.
    SetPanelClasses(AirDropView::kTypeName, &MakePanel<AirDropView>, &RegisterRewardHosts);
    SetPanelClasses(OnlineGoldPoolView::kTypeName, &MakePanel<OnlineGoldPoolView>, &RegisterRewardHosts);
    SetPanelClasses(OnlineBoxView::kTypeName, &MakePanel<OnlineBoxView>, &RegisterRewardHosts);
    SetPanelClasses(BoxRewardClaimView::kTypeName, &MakePanel<BoxRewardClaimView>, &RegisterRewardHosts);
    SetPanelClasses(FreeDiamondView::kTypeName, &MakePanel<FreeDiamondView>, &RegisterRewardHosts);
    SetPanelClasses(PiggyBankView::kTypeName, &MakePanel<PiggyBankView>, &RegisterRewardHosts);
}

}  // namespace game
