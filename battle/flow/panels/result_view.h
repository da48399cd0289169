// battle/flow/panels/result_view.h: the result panel ("ResultView.ui_window_resultview", UI layer 100) that
// closes every battle ending by GameResult: won or lost, the battle's gold (paid once, when the panel
// closes), the piggy-bank diamonds of a win and the trial-weapon offer of a loss. Closing sends GameMain.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view_host.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animator.h"

namespace game {

class ResultViewHost final : public engine::ComponentBase<ResultViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ResultViewHost"; }

    engine::Handle<engine::RectTransform> inputMask;              // "inputMask"
    engine::Handle<engine::RectTransform> victoryIcon;            // "victoryIcon"
    engine::Handle<engine::RectTransform> victoryGroup;           // "victoryGroup"
    engine::Handle<engine::RectTransform> defeatMark;             // "defeatMark"
    engine::Handle<engine::RectTransform> trialGroup;             // "trialGroup"
    engine::Handle<engine::Text> weaponName;                      // "weaponName"
    engine::Handle<engine::Button> trialVideoButton;              // "trialVideoButton"
    engine::Handle<engine::Text> trialVideoCaption;               // "trialVideoCaption"
    engine::Handle<engine::RectTransform> backGroup;              // "backGroup"
    engine::Handle<engine::Button> backButton;                    // "backButton"
    engine::Handle<engine::Text> backCaption;                     // "backCaption"
    engine::Handle<engine::Button> declineButton;                 // "declineButton"
    engine::Handle<engine::Text> declineCaption;                  // "declineCaption"
    engine::Handle<engine::RectTransform> underline;              // "underline"
    engine::Handle<engine::Button> diamondVideoButton;            // "diamondVideoButton"
    engine::Handle<engine::Text> diamondVideoCaption;             // "diamondVideoCaption"
    engine::Handle<engine::Button> piggyButton;                   // "piggyButton"
    engine::Handle<engine::RectTransform> piggy;                  // "piggy"
    engine::Handle<engine::UiAnimator> piggyAnimator;             // "piggyAnimator"
    engine::Handle<engine::Text> piggyTotalText;                  // "piggyTotalText"
    engine::Handle<engine::Text> rolledText;                      // "rolledText"
    engine::Handle<engine::Text> killCaption, killValue;          // "killCaption", "killValue"
    engine::Handle<engine::Text> headshotCaption, headshotValue;  // "headshotCaption", "headshotValue"
    engine::Handle<engine::Text> totalCaption, totalValue;        // "totalCaption", "totalValue"
    engine::Handle<engine::Text> tipText;                         // "tipText"
    engine::Handle<engine::Text> walletText;                      // "walletText"
    engine::Handle<engine::RectTransform> walletBackground;       // "walletBackground"
    engine::Handle<engine::Text> unlockText;                      // "unlockText"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// What the panel asks of services the battle cannot include; the defaults are a battle without them.
struct ResultPanelHooks {
    std::function<int()> headKillCount = [] { return 0; };  // the battle's head kills
    std::function<int()> piggyTotal = [] { return 0; };
    std::function<int()> rolledDiamonds = [] { return 0; };
    std::function<bool()> isPiggyFull = [] { return false; };
    std::function<void(int)> addPiggyDiamonds = [](int) {};
    std::function<void()> clearRoll = [] {};
    std::function<void()> showPiggyBank = [] {};             // the piggy-bank panel with its init
    std::function<int()> pickTrialGun = [] { return 0; };    // WeaponTrialService.PickTrialGun; <= 0: none
    std::function<void()> releaseTrialTexture = [] {};       // WeaponShopService.ReleaseTrialRenderTexture
    std::function<void(int gunId)> startTrial = [](int) {};  // SetTrialWeapon and StartTrial, battle path
};

class ResultMediator final : public Mediator {
public:
    static constexpr const char* kName = "ResultMediator";
    static constexpr std::string_view kDiamondVideoScene = "reward_vorn_resultdiamond";
    static constexpr std::string_view kTrialVideoScene = "reward_vorn_tryweapon";
    explicit ResultMediator(IPanelView* view) : Mediator(kName, view) {}

    static ResultPanelHooks& Hooks();

    // Fields.
    double TotalGold = 0.0;
    int TrialGunId = 0;
    int DiamondsArrived = 0;
    std::vector<int> UnlockLevels;

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    // ResultInit with passed: the panel for a win or a loss.
    void Init(bool passed);
    // The battle's gold: the level reward on a win, the kill gold on a loss, plus the headshot gold. Single
    // precision products rounded up.
    void SetGold(bool passed);
    void ShowPiggyOffer();
    void ShowTrialOffer();
    void ShowBackOnly();
    void RefreshWallet(double gold);
    // The first unlock level at or above `level`; -1 when none is.
    [[nodiscard]] int GetNextUnlockLevel(int level) const;

    void ClickDiamondVideo();
    void OnDiamondAdDone(bool rewarded);
    void ClickTrialVideo();
    void OnTrialGunAdDone(bool rewarded);
    void ClickDecline();
    void StartDiamondFill();
    void OnDiamondArrived();
    void ClickPiggyBank();
    // Hides the panel, pays the total, sends GameMain. Once per showing: a second close, or an ad
    // completion after it, pays nothing and sends nothing.
    void CloseView();
    void RefreshAdState();

    [[nodiscard]] bool IsClosed() const { return closed_; }

private:
    [[nodiscard]] ResultViewHost* Host() const;
    bool closed_ = true;  // nothing to pay before the first init
    engine::Timer closeTimer_;
};

class ResultView final : public BasicPanelView<ResultViewHost, ResultMediator> {
public:
    static constexpr const char* kTypeName = "ResultView";
    explicit ResultView(PanelConfig config) : BasicPanelView(std::move(config)) {}

protected:
    [[nodiscard]] bool BindsOwnClose() const override { return true; }
};

void RegisterResultViewHost();

}  // namespace game
