// meta/rewards/reward_views.h: the reward panels over their services: the air drop, the online gold pool,
// the online box's offer and countdown, the box claim, the free diamonds and the piggy bank. Each pays
// through its service, which pays only while its gate holds, so a repeated tap or video completion pays
// nothing. Panels with a close button use the base view's binding unless they say otherwise.
#pragma once

#include <array>
#include <functional>

#include <glm/vec3.hpp>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "meta/rewards/gold_amount.h"

namespace game {

// ---- air drop ("AirDropView.ui_window_airfrop", layer 80)
class AirDropViewHost final : public engine::ComponentBase<AirDropViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "AirDropViewHost"; }
    engine::Handle<engine::RectTransform> videoGroup;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Text> videoLabel;
    engine::Handle<engine::Text> videoAmount;
    engine::Handle<engine::Text> multiplierText;
    engine::Handle<engine::Button> freeButton;
    engine::Handle<engine::Text> freeAmount;
    engine::Handle<engine::Text> freeLabel;
    engine::Handle<engine::RectTransform> plainGroup;  // the crate without video
    engine::Handle<engine::Button> plainButton;
    engine::Handle<engine::Text> plainLabel;
    engine::Handle<engine::Text> plainAmount;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class AirDropMediator final : public Mediator {
public:
    static constexpr const char* kName = "AirDropMediator";
    static constexpr const char* kVideoScene = "reward_vorn_airdrop";
    explicit AirDropMediator(IPanelView* view) : Mediator(kName, view) {}
    ~AirDropMediator() override { buttonTimer_.Cancel(); }
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit();
    void ClaimFree();
    void WatchVideo();
    void Close();
    [[nodiscard]] bool IsOpen() const { return open_; }

private:
    [[nodiscard]] AirDropViewHost* Host() const;
    bool open_ = false;
    engine::Timer buttonTimer_;
};

class AirDropView final : public BasicPanelView<AirDropViewHost, AirDropMediator> {
public:
    static constexpr const char* kTypeName = "AirDropView";
    explicit AirDropView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// ---- online gold pool ("OnlineRevenueView.ui_window_onlinerevenueview", layer 80)
class OnlineGoldPoolViewHost final : public engine::ComponentBase<OnlineGoldPoolViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "OnlineGoldPoolViewHost"; }
    engine::Handle<engine::Text> tripleAmount;
    engine::Handle<engine::Text> singleAmount;
    engine::Handle<engine::RectTransform> videoGroup;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Text> videoLabel;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Text> claimLabel;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class OnlineGoldPoolMediator final : public Mediator {
public:
    static constexpr const char* kName = "OnlineGoldPoolMediator";
    static constexpr const char* kVideoScene = "reward_vorn_vorn_goldpool";
    explicit OnlineGoldPoolMediator(IPanelView* view) : Mediator(kName, view) {}
    ~OnlineGoldPoolMediator() override { entrance_.Cancel(); }
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit();
    void Refresh();
    // Pays m x the pool from the collect button's position once; an empty pool pays nothing.
    void Pay(int multiplier);
    void WatchVideo();
    void Close();
    [[nodiscard]] bool IsOpen() const { return open_; }
    // Where the main menu's collect button is (the flight's start), read at each opening.
    static void SetCollectButtonLookup(std::function<glm::vec3()> lookup);

private:
    [[nodiscard]] OnlineGoldPoolViewHost* Host() const;
    bool open_ = false;
    glm::vec3 collectAt_{0.0f};
    engine::Timer entrance_;
};

class OnlineGoldPoolView final : public BasicPanelView<OnlineGoldPoolViewHost, OnlineGoldPoolMediator> {
public:
    static constexpr const char* kTypeName = "OnlineGoldPoolView";
    explicit OnlineGoldPoolView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// ---- online box offer and countdown ("BoxRewardView.ui_window_boxrewardview", layer 80). Its close button
// is its own ("close"): it cancels the countdown first.
class OnlineBoxViewHost final : public engine::ComponentBase<OnlineBoxViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "OnlineBoxViewHost"; }
    engine::Handle<engine::Button> close;
    engine::Handle<engine::Text> countdown;
    engine::Handle<engine::Text> tips;
    engine::Handle<engine::Text> getText;
    engine::Handle<engine::RectTransform> videoArea;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Text> videoLabel;
    engine::Handle<engine::RectTransform> earlyArea;
    engine::Handle<engine::Button> earlyButton;
    engine::Handle<engine::Text> earlyLabel;
    engine::Handle<engine::Button> keepButton;
    engine::Handle<engine::Text> keepLabel;
    engine::Handle<engine::RectTransform> freeArea;
    engine::Handle<engine::Button> freeButton;
    engine::Handle<engine::Text> freeLabel;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class OnlineBoxMediator final : public Mediator {
public:
    static constexpr const char* kName = "OnlineBoxMediator";
    static constexpr const char* kVideoScene = "reward_vorn_onlinebox";
    explicit OnlineBoxMediator(IPanelView* view) : Mediator(kName, view) {}
    ~OnlineBoxMediator() override { countdown_.Cancel(); }
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit(int mode);
    void ShowCountdown();
    void OnTimeOver();
    void OpenByVideo();
    void KeepForLater();
    void OpenHeld(bool byVideo);
    void Close();
    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] int Mode() const { return mode_; }
    // The first-reward effect of a kept box, from the panel to the menu's box button; `arrived` holds the
    // box. Without one the box is held at once.
    using KeepEffect = std::function<void(const glm::vec3& from, std::function<void()> arrived)>;
    static void SetKeepEffect(KeepEffect effect);

private:
    [[nodiscard]] OnlineBoxViewHost* Host() const;
    void WriteCountdown();
    bool open_ = false;
    int mode_ = 0;
    engine::Timer countdown_;
};

class OnlineBoxView final : public BasicPanelView<OnlineBoxViewHost, OnlineBoxMediator> {
public:
    static constexpr const char* kTypeName = "OnlineBoxView";
    explicit OnlineBoxView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// ---- box claim ("BoxRewardTypeView.ui_window_boxrewardtypeview", layer 90). Always has its close button,
// so an unknown reward type never locks layer 90.
class BoxRewardClaimViewHost final : public engine::ComponentBase<BoxRewardClaimViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BoxRewardClaimViewHost"; }
    static constexpr int kTypes = 3;  // gold, stamina, diamonds
    std::array<engine::Handle<engine::RectTransform>, kTypes> objects;
    std::array<engine::Handle<engine::Button>, kTypes> claimButtons;
    std::array<engine::Handle<engine::Text>, kTypes> claimLabels;
    std::array<engine::Handle<engine::Text>, kTypes> amounts;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class BoxRewardClaimMediator final : public Mediator {
public:
    static constexpr const char* kName = "BoxRewardClaimMediator";
    explicit BoxRewardClaimMediator(IPanelView* view) : Mediator(kName, view) {}
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit(bool fromVideo, int boxIndex);
    // Pays the shown reward once and closes.
    void Claim();
    [[nodiscard]] int RewardType() const { return type_; }
    [[nodiscard]] long long Amount() const { return static_cast<long long>(amount_); }

private:
    [[nodiscard]] BoxRewardClaimViewHost* Host() const;
    int type_ = 0;
    GoldAmount amount_ = 0;
};

class BoxRewardClaimView final : public BasicPanelView<BoxRewardClaimViewHost, BoxRewardClaimMediator> {
public:
    static constexpr const char* kTypeName = "BoxRewardClaimView";
    explicit BoxRewardClaimView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// ---- free diamonds ("GetDiamondsView.ui_window_getdiamondsview", layer 90)
class FreeDiamondViewHost final : public engine::ComponentBase<FreeDiamondViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "FreeDiamondViewHost"; }
    static constexpr int kSteps = 5;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Text> videoLabel;
    engine::Handle<engine::Text> doubleLabel;
    engine::Handle<engine::Text> tip;
    engine::Handle<engine::UiImage> progressFill;
    engine::Handle<engine::Text> amount;
    engine::Handle<engine::RectTransform> maxMarker;
    engine::Handle<engine::RectTransform> videoArea;
    std::array<engine::Handle<engine::Text>, kSteps> stepLabels;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

class FreeDiamondMediator final : public Mediator {
public:
    static constexpr const char* kName = "FreeDiamondMediator";
    static constexpr const char* kVideoScene = "reward_vorn_adddiamond";
    explicit FreeDiamondMediator(IPanelView* view) : Mediator(kName, view) {}
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit();
    void WatchVideo();
    void Close();
    [[nodiscard]] bool IsOpen() const { return open_; }

private:
    [[nodiscard]] FreeDiamondViewHost* Host() const;
    bool open_ = false;
};

class FreeDiamondView final : public BasicPanelView<FreeDiamondViewHost, FreeDiamondMediator> {
public:
    static constexpr const char* kTypeName = "FreeDiamondView";
    explicit FreeDiamondView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// ---- piggy bank ("PiggyBankView.ui_window_piggybankview", layer 90)
class PiggyBankViewHost final : public engine::ComponentBase<PiggyBankViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PiggyBankViewHost"; }
    engine::Handle<engine::Text> storedText;
    engine::Handle<engine::RectTransform> fillBar;
    engine::Handle<engine::Text> payLimitText;
    engine::Handle<engine::Text> capText;
    engine::Handle<engine::Text> hint;
    engine::Handle<engine::Button> priceButton;
    engine::Handle<engine::Text> priceLabel;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Text> videoLabel;
    engine::Handle<engine::RectTransform> buttonGroup;
    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

struct PiggyGrant;

class PiggyBankMediator final : public Mediator {
public:
    static constexpr const char* kName = "PiggyBankMediator";
    static constexpr const char* kVideoScene = "reward_vorn_adddiamond";
    static constexpr float EmptyBarOffset = -708.0f;
    explicit PiggyBankMediator(IPanelView* view) : Mediator(kName, view) {}
    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;
    void HandleInit();
    void ShowButtons();
    void WatchVideo();
    void OnVideoResult(bool rewarded);
    // The store's answer to the price button, as the purchase grant reports it: a grant that paid closes the
    // panel and flies the diamonds as a picture (the grant credited them already).
    void OnPurchaseResult(const PiggyGrant& grant);
    void Close();
    [[nodiscard]] bool IsOpen() const { return open_; }
    // The price button's action while the store switch is on (the composition root hands in the store's
    // purchase); without one the button does nothing.
    using Purchase = std::function<void(std::function<void(const PiggyGrant&)> answer)>;
    static void SetPurchase(Purchase purchase);

private:
    [[nodiscard]] PiggyBankViewHost* Host() const;
    void WriteVideoCaption();
    bool open_ = false;
};

class PiggyBankView final : public BasicPanelView<PiggyBankViewHost, PiggyBankMediator> {
public:
    static constexpr const char* kTypeName = "PiggyBankView";
    explicit PiggyBankView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// Points the six panels' rows of the panel table at these classes (before the panels register).
void InstallRewardPanels();

}  // namespace game
