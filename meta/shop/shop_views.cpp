/*
 * Drives the gold exchange, stamina exchange and diamond shop panels. Hosts read their widget
 * handles from scene properties, and mediators bind those widgets in OnRegister and fill them when
 * the panel's init notification arrives. In the exchanges a stepper holds the amount: the minus
 * and plus relays change it and Convert spends it. Diamond shop claims go to DiamondShopService,
 * and a paid claim sends a refresh notification that redraws the rows from the service. HandleInit
 * sets open_ and Close clears it, so taps outside that span do nothing.
 */
#include "meta/shop/shop_views.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "core/data/game_util.h"
#include "core/data/global_state.h"
#include "core/data/wall_clock.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "core/notifications/ui_notifications.h"
#include "core/services/audio_service.h"
#include "core/ui/panel_registry.h"
#include "core/ui/panel_service.h"
#include "engine/time/time.h"
#include "meta/common/text_format.h"
#include "meta/rewards/reward_panel_util.h"
#include "meta/shop/diamond_shop_service.h"

namespace game {

using namespace reward_ui;

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A function-local static is built on first use, so the hook can be installed before any mediator
// exists. Returning a reference lets the setter and AfterTrade work on the same object.
std::function<void()>& AfterTradeHook() {
    static std::function<void()> hook;
    return hook;
}

void AfterTrade() {
    // Calling an empty std::function throws, so a game without a hook has to skip the call.
    if (AfterTradeHook()) AfterTradeHook()();
}

std::function<void()>& ShopCloseHook() {
    static std::function<void()> hook;
    return hook;
}

// All three panels pass this one function, so it covers every host here. DiamondShopRewardSlot is
// listed too because the diamond shop host holds handles to such components.
void RegisterShopHosts() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    r.Register<GoldExchangeViewHost>("GoldExchangeViewHost");
    r.Register<StaminaExchangeViewHost>("StaminaExchangeViewHost");
    r.Register<DiamondShopViewHost>("DiamondShopViewHost");
    r.Register<DiamondShopRewardSlot>("DiamondShopRewardSlot");
}

void PlaySound(const char* clip) {
    AudioService::Instance().PlaySound(clip);
}

}  // namespace

// The member's name is also its property key, so renaming a member changes the key that is looked
// up. The macro expects props and ctx in the enclosing scope.
#define READ(field) ReadRef(props, #field, field, ctx)

// ---- exchanges

void GoldExchangeViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(close);
    READ(minusButton);
    READ(plusButton);
    READ(diamondAmount);
    READ(tradeButton);
    READ(tradeCaption);
    READ(result);
    READ(getDiamondsButton);
    READ(getDiamondsCaption);
    READ(minusRelay);
    READ(plusRelay);
}

// A handle added to ReadProperties belongs here as well; one left out is not remapped when the
// host is cloned.
void GoldExchangeViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(close);
    map.Remap(minusButton);
    map.Remap(plusButton);
    map.Remap(diamondAmount);
    map.Remap(tradeButton);
    map.Remap(tradeCaption);
    map.Remap(result);
    map.Remap(getDiamondsButton);
    map.Remap(getDiamondsCaption);
    map.Remap(minusRelay);
    map.Remap(plusRelay);
}

void StaminaExchangeViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    GoldExchangeViewHost::ReadProperties(props, ctx);
    READ(tip);
    READ(videoButton);
    READ(videoAmount);
}

void StaminaExchangeViewHost::RemapReferences(const engine::CloneMap& map) {
    GoldExchangeViewHost::RemapReferences(map);
    map.Remap(tip);
    map.Remap(videoButton);
    map.Remap(videoAmount);
}

GoldExchangeViewHost* ExchangeMediator::Host() const {
    return HostOf<GoldExchangeViewHost>(ViewComponent());
}

const char* ExchangeMediator::ViewName() const {
    return gold_ ? GoldExchangeView::kTypeName : StaminaExchangeView::kTypeName;
}

std::vector<std::string> GoldExchangeMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::GoldExchangeInit), [this](INotification&) { HandleInit(); })};
}

// Differs from the gold list only in the init notification, so opening one exchange does not run
// the other's HandleInit.
std::vector<std::string> StaminaExchangeMediator::ListNotificationInterests() {
    return {RegistEvent(std::string(AppNotification::ClearLoading),
                        [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
            RegistEvent(std::string(UiNotification::StaminaExchangeInit),
                        [this](INotification&) { HandleInit(); })};
}

// One hook serves both exchanges, and a later call replaces the earlier hook.
void ExchangeMediator::SetAfterTrade(std::function<void()> hook) {
    AfterTradeHook() = std::move(hook);
}

void ExchangeMediator::OnRegister() {
    GoldExchangeViewHost* host = Host();
    if (host == nullptr) return;
    // gold_ is fixed at construction and picks the title; the other captions set here are the same
    // for both exchanges.
    SetText(host->title.Get(), TextOf(gold_ ? 37 : 40));
    SetText(host->tradeCaption.Get(), TextOf(38));
    SetText(host->getDiamondsCaption.Get(), TextOf(39));
    Bind(
        host->close.Get(), [this] { Close(); }, "ui_sound_Rp_viewClose");
    Bind(host->tradeButton.Get(), [this] { Convert(); });
    Bind(host->getDiamondsButton.Get(), [this] { OpenFreeDiamonds(); });
    // Stepping is driven by press and release through the relays; no click is bound to the minus
    // and plus buttons. Exit ends the hold like a release, so sliding the pointer off the button
    // stops the repeat.
    if (PointerEventRelay* minus = host->minusRelay.Get()) {
        minus->OnDownAction = [this](engine::PointerEventData&) { MinusDown(); };
        minus->OnUpAction = [this](engine::PointerEventData&) { MinusUp(); };
        minus->OnExitAction = [this](engine::PointerEventData&) { MinusUp(); };
        // One per-frame action serves both holds.
        minus->OnFrameAction = [this] { TickHold(); };
    }
    // The plus relay gets no frame action of its own: TickHold advances the whole stepper, so a
    // second one would tick it twice per frame.
    if (PointerEventRelay* plus = host->plusRelay.Get()) {
        plus->OnDownAction = [this](engine::PointerEventData&) { PlusDown(); };
        plus->OnUpAction = [this](engine::PointerEventData&) { PlusUp(); };
        plus->OnExitAction = [this](engine::PointerEventData&) { PlusUp(); };
    }
}

void StaminaExchangeMediator::OnRegister() {
    ExchangeMediator::OnRegister();
    // Host() returns the base type, and the tip and video widgets exist only on the stamina host.
    auto* host = dynamic_cast<StaminaExchangeViewHost*>(Host());
    if (host == nullptr) return;
    SetText(host->tip.Get(), TextOf(130));
    SetText(host->videoAmount.Get(), std::to_string(kStaminaVideoAmount));
    Bind(host->videoButton.Get(), [this] { WatchVideo(); });
}

void ExchangeMediator::HandleInit() {
    RefreshSpritesOf(ViewComponent());
    open_ = true;
    const int held = GlobalState::Diamonds;
    // The start amount is worked out afresh from the diamonds held at this moment, so an amount
    // chosen in an earlier opening is not carried over.
    stepper_.Open(gold_ ? GoldExchangeStartAmount(held) : StaminaExchangeStartAmount(held));
    // The cast doubles as the test for the stamina panel: on the gold panel it gives null and the
    // line does nothing.
    if (auto* host = dynamic_cast<StaminaExchangeViewHost*>(Host())) Show(host->videoButton.Get(), true);
    RefreshTexts();
}

void ExchangeMediator::RefreshTexts() {
    GoldExchangeViewHost* host = Host();
    if (host == nullptr) return;
    const int amount = stepper_.Amount();
    const int held = GlobalState::Diamonds;
    // Gold uses the same refusal test as Convert, so the colour matches what a tap will do.
    // Stamina turns red only when the diamonds fall short: 5 held against 8 asked is red, 8
    // against 8 is white.
    const bool red = gold_ ? IsGoldTradeRefused(amount, held) : held < amount;
    for (engine::Text* t : {host->diamondAmount.Get(), host->tradeCaption.Get()})
        if (t != nullptr) t->SetColor(red ? kRed : kWhite);
    SetText(host->diamondAmount.Get(), std::to_string(amount));
    // Stamina is shown one for one with the diamonds, while gold goes through GetExchangeGold.
    SetText(host->result.Get(),
            GameUtil::FormatShortNumber(gold_ ? GetExchangeGold(amount) : static_cast<float>(amount)));
}

// The stepper gets the current diamond count on each press, since the balance can change while the
// panel is open. Texts are rewritten only if the amount moved.
void ExchangeMediator::MinusDown() {
    const int before = stepper_.Amount();
    stepper_.MinusDown(GlobalState::Diamonds);
    if (stepper_.Amount() != before) RefreshTexts();
}

void ExchangeMediator::PlusDown() {
    const int before = stepper_.Amount();
    stepper_.PlusDown(GlobalState::Diamonds);
    if (stepper_.Amount() != before) RefreshTexts();
}

void ExchangeMediator::TickHold() {
    // The relay's frame action is not unbound on closing, so a tick that comes after Close has to
    // be ignored here.
    if (!open_) return;
    if (stepper_.TickHold(GlobalState::Diamonds)) RefreshTexts();
}

// Spends the stepper's amount. Too few diamonds lead to the free-diamond panel in both exchanges;
// with 3 held and 10 asked, nothing is spent and that panel opens.
void ExchangeMediator::Convert() {
    if (!open_) return;
    GoldExchangeViewHost* host = Host();
    // Copied now because Close resets the stepper before the gold trade reads the amount.
    const int amount = stepper_.Amount();
    if (gold_) {
        // Taken while the panel is still showing, since the gold branch closes it before the trade
        // starts the flight from this point.
        const glm::vec3 at = WorldOf(host != nullptr ? host->tradeButton.Get() : nullptr);
        // Tested before the refusal check, so that a player short of diamonds is sent to get more
        // instead of seeing nothing happen.
        if (GlobalState::Diamonds < amount) {
            OpenFreeDiamonds();
            return;
        }
        if (IsGoldTradeRefused(amount, GlobalState::Diamonds)) return;  // worth no gold: nothing spent
        // Closing first clears open_, so a second tap stops at the top of Convert and cannot trade
        // again.
        Close();
        PlaySound("ui_sound_Rp_payment");
        if (TradeDiamondsForGold(amount, at) == ExchangeResult::Traded) AfterTrade();
        return;
    }
    if (GlobalState::Diamonds < amount) {
        OpenFreeDiamonds();
        return;
    }
    const glm::vec3 at = WorldOf(host);
    // The result is kept so that the hook runs after Close, as in the gold branch, and only if the
    // trade went through.
    const bool traded = TradeDiamondsForStamina(amount, at) == ExchangeResult::Traded;
    PlaySound("ui_sound_Rp_payment");
    Close();
    if (traded) AfterTrade();
}

// The exchange closes first, which also drops the chosen amount; opening it again starts from a
// new start amount.
void ExchangeMediator::OpenFreeDiamonds() {
    Close();
    PanelService::Instance().ShowPanelWithBody("FreeDiamondView", UiNotification::FreeDiamondInit);
}

void ExchangeMediator::Close() {
    // Cleared before anything else, so hold ticks, taps and a late video result find the exchange
    // closed. The stepper reset ends a hold that was still pressed.
    open_ = false;
    stepper_.Reset();
    PanelService::Instance().HidePanel(ViewName());
    RemoveNativeAd();
}

void StaminaExchangeMediator::WatchVideo() {
    if (!open_) return;
    // The callback passes true, so the refusal branch in OnStaminaVideoResult serves other
    // callers.
    PlayRewardedVideo(kVideoScene, [this] { OnStaminaVideoResult(true); });
}

void StaminaExchangeMediator::OnStaminaVideoResult(bool rewarded) {
    if (!rewarded || !open_) return;  // one payment per opening
    auto* host = dynamic_cast<StaminaExchangeViewHost*>(Host());
    // Paid before Close, while the button that marks the start point is still showing. Close then
    // clears open_, which stops a repeated completion.
    PayStaminaVideo(WorldOf(host != nullptr ? host->videoButton.Get() : nullptr));
    Close();
}

// ---- diamond shop

void DiamondShopRewardSlot::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    // A key that is absent or not a string leaves the handle as it was, so a gold row may omit its
    // second button.
    auto ref = [&]<class T>(const char* key, engine::Handle<T>& out) {
        const auto it = props.find(key);
        if (it != props.end() && it->is_string())
            out = ctx.ResolveComponent<T>(it->template get<std::string>());
    };
    // Only the value 1 selects Gold; a missing key or any other integer gives Diamond.
    style = props.value("style", 0) == 1 ? DiamondShopSlotStyle::Gold : DiamondShopSlotStyle::Diamond;
    slotId = props.value("slotId", 0);
    ref("headline", headline);
    ref("amountText", amountText);
    ref("firstButton", firstButton);
    ref("firstLabel", firstLabel);
    ref("secondButton", secondButton);
    ref("secondLabel", secondLabel);
    ref("claimedLabel", claimedLabel);
}

// Style, slot id, amount and status are plain values, so only the handles need remapping.
void DiamondShopRewardSlot::RemapReferences(const engine::CloneMap& map) {
    map.Remap(headline);
    map.Remap(amountText);
    map.Remap(firstButton);
    map.Remap(firstLabel);
    map.Remap(secondButton);
    map.Remap(secondLabel);
    map.Remap(claimedLabel);
}

void DiamondShopViewHost::ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx) {
    PanelViewHost::ReadProperties(props, ctx);
    READ(close);
    READ(goldCaption);
    READ(countdown);
    READ(layout);
    // The order in the property list matters: a row's array position is used as its slot number
    // when buttons are bound, texts are filled and claims are made.
    ReadRefs(props, "diamondRows", diamondRows, ctx);
    ReadRefs(props, "goldRows", goldRows, ctx);
}

void DiamondShopViewHost::RemapReferences(const engine::CloneMap& map) {
    PanelViewHost::RemapReferences(map);
    map.Remap(close);
    map.Remap(goldCaption);
    map.Remap(countdown);
    map.Remap(layout);
    for (auto& h : diamondRows) map.Remap(h);
    for (auto& h : goldRows) map.Remap(h);
}

void DiamondShopMediator::SetCloseHook(std::function<void()> hook) {
    ShopCloseHook() = std::move(hook);
}

DiamondShopViewHost* DiamondShopMediator::Host() const {
    return HostOf<DiamondShopViewHost>(ViewComponent());
}

// The refresh interest closes the loop for claims: ClaimSlot and ClaimGold send that notification
// instead of redrawing the rows themselves.
std::vector<std::string> DiamondShopMediator::ListNotificationInterests() {
    return {
        RegistEvent(std::string(AppNotification::ClearLoading),
                    [this](INotification&) { RefreshSpritesOf(ViewComponent()); }),
        RegistEvent(std::string(UiNotification::DiamondShopInit), [this](INotification&) { HandleInit(); }),
        RegistEvent(std::string(ShopNotification::DiamondShopRefresh),
                    [this](INotification&) { HandleRefresh(); }),
    };
}

void DiamondShopMediator::OnRegister() {
    DiamondShopViewHost* host = Host();
    if (host == nullptr) return;
    SetText(host->title.Get(), TextOf(109));
    SetText(host->goldCaption.Get(), TextOf(133));
    Bind(
        host->close.Get(), [this] { Close(); }, "ui_sound_Rp_viewClose");
    for (int i = 0; i < static_cast<int>(host->diamondRows.size()); ++i) {
        DiamondShopRewardSlot* row = host->diamondRows[i].Get();
        if (row == nullptr) continue;
        // The array position replaces whatever slotId the properties held, so the row agrees with
        // the index its buttons capture.
        row->slotId = i;
        // Both buttons are bound on each row, and HandleRefresh later shows the one that fits the
        // slot's table row. The index is captured by value because the loop variable is gone when
        // a tap arrives.
        Bind(
            row->firstButton.Get(), [this, i] { ClaimSlot(i, false); }, "ui_sound_Rp_button");
        Bind(
            row->secondButton.Get(), [this, i] { ClaimSlot(i, true); }, "ui_sound_Rp_button");
        SetText(row->firstLabel.Get(), TextOf(35));
        SetText(row->secondLabel.Get(), TextOf(111));
        SetText(row->claimedLabel.Get(), TextOf(135));
    }
    for (int k = 0; k < static_cast<int>(host->goldRows.size()); ++k) {
        DiamondShopRewardSlot* row = host->goldRows[k].Get();
        if (row == nullptr) continue;
        row->slotId = k;
        // A gold reward has a single way to be claimed, so the second button stays unbound on
        // these rows.
        Bind(
            row->firstButton.Get(), [this, k] { ClaimGold(k); }, "ui_sound_Rp_button");
        SetText(row->firstLabel.Get(), TextOf(111));
        SetText(row->claimedLabel.Get(), TextOf(135));
    }
}

void DiamondShopMediator::HandleInit() {
    RefreshSpritesOf(ViewComponent());
    open_ = true;
    initialised_ = true;
    remaining_ = SecondsToNextDailyReset();
    // Opening again without a Close in between would otherwise leave two timers running, and the
    // countdown would lose two seconds per second.
    timer_.Cancel();
    timer_ = engine::Timers().Repeat(1.0f, [this] {
        remaining_ = std::max(0, remaining_ - 1);
        WriteCountdown();
        // Zero has already been written, so it stays visible for one tick before the count
        // restarts from the clock. If that gives 86400, the next tick shows 86399.
        if (remaining_ == 0) remaining_ = SecondsToNextDailyReset();
    });
    WriteCountdown();
    HandleRefresh();
}

void DiamondShopMediator::WriteCountdown() {
    if (DiamondShopViewHost* host = Host())
        SetText(host->countdown.Get(), TextOf(79) + GameUtil::FormatHourMinSec(remaining_));
}

// Redraws every row from the service, so one call is right after opening and after any claim. The
// amount and status stored on a row are copies; claims ask the service again.
void DiamondShopMediator::HandleRefresh() {
    DiamondShopViewHost* host = Host();
    if (host == nullptr) return;
    DiamondShopService& shop = DiamondShopService::Instance();
    const std::string diamondHeadline = TextOf(132);
    for (int i = 0; i < static_cast<int>(host->diamondRows.size()); ++i) {
        DiamondShopRewardSlot* row = host->diamondRows[i].Get();
        if (row == nullptr) continue;
        row->amount = shop.GetDiamondSlotConfig(i).Diamonds;
        row->status = shop.GetDiamondSlotStatus(i);
        const bool free = shop.IsFreeSlot(i);
        // Slots count from 0 in code and from 1 on screen.
        SetText(row->headline.Get(), FormatText(diamondHeadline, std::to_string(i + 1)));
        SetText(row->amountText.Get(), std::to_string(row->amount));
        // An unclaimed row shows exactly one of its two buttons. A locked slot keeps that button
        // visible but not interactable, so the player can see what comes next.
        Show(row->firstButton.Get(), row->status != kShopClaimed && free);
        Show(row->secondButton.Get(), row->status != kShopClaimed && !free);
        if (auto* b = row->firstButton.Get()) b->SetInteractable(row->status == kShopClaimable);
        if (auto* b = row->secondButton.Get()) b->SetInteractable(row->status == kShopClaimable);
        Show(row->claimedLabel.Get(), row->status == kShopClaimed);
    }
    const int claimed = shop.CountClaimedDiamondSlots();
    const std::string goldHeadline = TextOf(134);
    const auto& golds = shop.GetGoldRewardList();
    for (int k = 0; k < static_cast<int>(host->goldRows.size()); ++k) {
        DiamondShopRewardSlot* row = host->goldRows[k].Get();
        if (row == nullptr) continue;
        // The panel has a fixed three gold rows, while the service's list may be shorter, for
        // example before Load. Such a row shows 0 and stays locked instead of reading past the
        // end.
        const bool known = k < static_cast<int>(golds.size());
        // The row stores an int, so a larger gold value is capped: 3000000000 becomes 2147483647.
        // The label below is written from the uncapped value.
        row->amount = known ? static_cast<int>(std::min<GoldAmount>(golds[k].Gold(), 2147483647)) : 0;
        row->status = known ? golds[k].Status() : kShopLocked;
        const int threshold = shop.GetGoldRewardThreshold(k);
        // Progress is capped at the row's own threshold. With five slots claimed and thresholds 2,
        // 4 and 6, the rows show 2, 4 and 5.
        std::string headline = FormatText(goldHeadline, std::to_string(std::min(claimed, threshold)));
        // FormatText was given only the progress, so the threshold is put into the second
        // placeholder by hand. A text without "{1}" is left unchanged.
        if (const std::size_t at = headline.find("{1}"); at != std::string::npos)
            headline.replace(at, 3, std::to_string(threshold));
        SetText(row->headline.Get(), headline);
        SetText(row->amountText.Get(),
                known ? GameUtil::FormatShortNumber(static_cast<float>(golds[k].Gold())) : std::string("0"));
        Show(row->firstButton.Get(), row->status != kShopClaimed);
        if (auto* b = row->firstButton.Get()) b->SetInteractable(row->status == kShopClaimable);
        Show(row->claimedLabel.Get(), row->status == kShopClaimed);
    }
}

void DiamondShopMediator::ClaimSlot(int slot, bool byVideo) {
    DiamondShopService& shop = DiamondShopService::Instance();
    // Checked before a video starts, so a locked or claimed slot does not cost the player a
    // viewing.
    if (!open_ || shop.GetDiamondSlotStatus(slot) != kShopClaimable) return;
    DiamondShopViewHost* host = Host();
    DiamondShopRewardSlot* row = host != nullptr && slot < static_cast<int>(host->diamondRows.size())
                                     ? host->diamondRows[slot].Get()
                                     : nullptr;
    // The row is kept as a handle and looked up when the claim runs, which for a video is after
    // playback. The claim does not test open_, so a video that completes after the panel was
    // closed still pays.
    auto claim = [this, slot, row = engine::Handle<DiamondShopRewardSlot>(row)] {
        // The slot's status is the gate: a repeated completion finds it claimed and pays nothing.
        if (DiamondShopService::Instance().ClaimDiamondSlot(slot, WorldOf(row.Get())) > 0)
            Facade::Instance().SendNotification(ShopNotification::DiamondShopRefresh);
        (void)this;
    };
    if (byVideo) {
        PlayRewardedVideo(kVideoScene, claim);
    } else {
        claim();
    }
}

void DiamondShopMediator::ClaimGold(int gold) {
    if (!open_) return;
    DiamondShopViewHost* host = Host();
    DiamondShopRewardSlot* row = host != nullptr && gold < static_cast<int>(host->goldRows.size())
                                     ? host->goldRows[gold].Get()
                                     : nullptr;
    // No status test is needed before the call: the service returns false for a locked or claimed
    // reward, and then no refresh is sent.
    if (DiamondShopService::Instance().ClaimGoldReward(gold, WorldOf(row)))
        Facade::Instance().SendNotification(ShopNotification::DiamondShopRefresh);
}

void DiamondShopMediator::Close() {
    open_ = false;
    // Stops the countdown while the panel is hidden; HandleInit starts a new one from the clock.
    timer_.Cancel();
    PanelService::Instance().HidePanel(DiamondShopView::kTypeName);
    RemoveNativeAd();
    // Runs after the panel is hidden and before the level map is shown, so what the hook switches
    // on is in place when the map opens.
    if (ShopCloseHook()) ShopCloseHook()();
    PanelService::Instance().ShowPanelWithBody("LevelMapView", UiNotification::LevelMapInit);
}

int SecondsToNextDailyReset() {
    // The wall clock is in milliseconds, while time_t counts seconds here.
    const std::time_t now = static_cast<std::time_t>(WallClockNowMs() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    const int into = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // At 23:59:30 local time, into is 86370 and the result is 30; at midnight exactly it is 86400.
    // The lower bound matters for a leap second, where 23:59:60 would give 0.
    return std::max(1, 86400 - into);
}

#undef READ

void InstallShopPanels() {
    // The key is the view's kTypeName, the same string the mediators pass to HidePanel, so the two
    // have to stay equal.
    SetPanelClasses(GoldExchangeView::kTypeName, &MakePanel<GoldExchangeView>, &RegisterShopHosts);
    SetPanelClasses(StaminaExchangeView::kTypeName, &MakePanel<StaminaExchangeView>, &RegisterShopHosts);
    SetPanelClasses(DiamondShopView::kTypeName, &MakePanel<DiamondShopView>, &RegisterShopHosts);
}

}  // namespace game
