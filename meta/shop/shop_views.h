// meta/shop/shop_views.h: the shop panels: the gold and the stamina exchange (diamonds for gold or stamina,
// with hold-to-repeat minus and plus) and the daily diamond-shop ladder with its gold rewards and the
// countdown to the next reset.
#pragma once

#include <array>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "core/ui/widgets/pointer_event_relay.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/rect_transform.h"
#include "meta/shop/currency_exchange.h"

namespace game {

namespace ShopNotification {
inline constexpr std::string_view DiamondShopRefresh = "NEWSHOP_VIEW_Kestrune_REFRASH";
}

// ---- exchanges ("ConvertCoinView.ui_window_ConvertCoinView" and
// "ConvertStrengthView.ui_window_convertstrengthview", layer 90). Both bind their own close ("close"), which
// also clears the holds.
class GoldExchangeViewHost : public engine::ComponentBase<GoldExchangeViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "GoldExchangeViewHost"; }
    engine::Handle<engine::Button> close;
    engine::Handle<engine::Button> minusButton;
    engine::Handle<engine::Button> plusButton;
    engine::Handle<engine::Text> diamondAmount;
    engine::Handle<engine::Button> tradeButton;
    engine::Handle<engine::Text> tradeCaption;
    engine::Handle<engine::Text> result;
    engine::Handle<engine::Button> getDiamondsButton;
    engine::Handle<engine::Text> getDiamondsCaption;
    engine::Handle<PointerEventRelay> minusRelay;
    engine::Handle<PointerEventRelay> plusRelay;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class StaminaExchangeViewHost final
    : public engine::ComponentBase<StaminaExchangeViewHost, GoldExchangeViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "StaminaExchangeViewHost"; }
    engine::Handle<engine::Text> tip;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Text> videoAmount;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// The two exchanges share everything but the currency they give.
class ExchangeMediator : public Mediator {
public:
    ExchangeMediator(const char* name, IPanelView* view, bool gold) : Mediator(name, view), gold_(gold) {}
    void OnRegister() override;
    void HandleInit();
    void RefreshTexts();
    void MinusDown();
    void PlusDown();
    void MinusUp() { stepper_.MinusUp(); }
    void PlusUp() { stepper_.PlusUp(); }
    void TickHold();
    void Convert();
    void OpenFreeDiamonds();
    void Close();
    [[nodiscard]] const ExchangeStepper& Stepper() const { return stepper_; }
    [[nodiscard]] bool IsOpen() const { return open_; }
    // Runs right after a trade: the composition root saves the game there, so a trade survives a kill in
    // mid-flight with both its spend and its gain (the save credits what is still flying).
    static void SetAfterTrade(std::function<void()> hook);

protected:
    [[nodiscard]] GoldExchangeViewHost* Host() const;
    [[nodiscard]] const char* ViewName() const;
    bool gold_;
    bool open_ = false;
    ExchangeStepper stepper_;
};

class GoldExchangeMediator final : public ExchangeMediator {
public:
    static constexpr const char* kName = "GoldExchangeMediator";
    explicit GoldExchangeMediator(IPanelView* view) : ExchangeMediator(kName, view, true) {}
    std::vector<std::string> ListNotificationInterests() override;
};

class StaminaExchangeMediator final : public ExchangeMediator {
public:
    static constexpr const char* kName = "StaminaExchangeMediator";
    static constexpr const char* kVideoScene = "reward_vorn_energy_convert";
    explicit StaminaExchangeMediator(IPanelView* view) : ExchangeMediator(kName, view, false) {}
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void WatchVideo();
    void OnStaminaVideoResult(bool rewarded);
};

class GoldExchangeView final : public BasicPanelView<GoldExchangeViewHost, GoldExchangeMediator> {
public:
    static constexpr const char* kTypeName = "GoldExchangeView";
    explicit GoldExchangeView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

class StaminaExchangeView final : public BasicPanelView<StaminaExchangeViewHost, StaminaExchangeMediator> {
public:
    static constexpr const char* kTypeName = "StaminaExchangeView";
    explicit StaminaExchangeView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// ---- diamond shop ("NewShopView.ui_window_newnewshopview", layer 110). Its close button is its own: it
// turns the battle tab back on and reopens the level map.
enum class DiamondShopSlotStyle { Diamond = 0, Gold = 1 };

class DiamondShopRewardSlot final : public engine::ComponentBase<DiamondShopRewardSlot, engine::Behaviour> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DiamondShopRewardSlot"; }
    DiamondShopSlotStyle style = DiamondShopSlotStyle::Diamond;
    engine::Handle<engine::Text> headline;
    engine::Handle<engine::Text> amountText;
    engine::Handle<engine::Button> firstButton;  // free (or claim for gold)
    engine::Handle<engine::Text> firstLabel;
    engine::Handle<engine::Button> secondButton;  // by video
    engine::Handle<engine::Text> secondLabel;
    engine::Handle<engine::Text> claimedLabel;
    int slotId = 0;
    int amount = 0;
    int status = -1;

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class DiamondShopViewHost final : public engine::ComponentBase<DiamondShopViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DiamondShopViewHost"; }
    engine::Handle<engine::Button> close;
    engine::Handle<engine::Text> goldCaption;
    engine::Handle<engine::Text> countdown;
    std::array<engine::Handle<DiamondShopRewardSlot>, 6> diamondRows;
    std::array<engine::Handle<DiamondShopRewardSlot>, 3> goldRows;
    engine::Handle<engine::RectTransform> layout;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class DiamondShopMediator final : public Mediator {
public:
    static constexpr const char* kName = "DiamondShopMediator";
    static constexpr const char* kVideoScene = "reward_vorn_buydiamondonnewshop";
    explicit DiamondShopMediator(IPanelView* view) : Mediator(kName, view) {}
    ~DiamondShopMediator() override { timer_.Cancel(); }
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit();
    void HandleRefresh();
    void ClaimSlot(int slot, bool byVideo);
    void ClaimGold(int gold);
    void Close();
    [[nodiscard]] int RemainingSeconds() const { return remaining_; }
    [[nodiscard]] bool IsOpen() const { return open_; }
    // What closing does beside hiding (the main menu turns its battle tab on); the level map opens anyway.
    static void SetCloseHook(std::function<void()> hook);

private:
    [[nodiscard]] DiamondShopViewHost* Host() const;
    void WriteCountdown();
    bool initialised_ = false;
    bool open_ = false;
    engine::Timer timer_;
    int remaining_ = 0;
};

class DiamondShopView final : public BasicPanelView<DiamondShopViewHost, DiamondShopMediator> {
public:
    static constexpr const char* kTypeName = "DiamondShopView";
    explicit DiamondShopView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// Seconds from now to the next local midnight (the daily reset).
[[nodiscard]] int SecondsToNextDailyReset();

// Points the three panels' rows at these classes (before the panels register).
void InstallShopPanels();

}  // namespace game
