// progression/trial/try_weapon_views.h: the weapon trial pop-up ("TryUseView.ui_window_tryuseview", UI layer
// 80): the offered gun at its full upgrades beside the equipped gun of its kind, lent for the next battle
// after a rewarded video (or for free on some showings). Every path that closes it starts the campaign
// battle and hands the trial texture back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_registry.h"
#include "progression/trial/try_weapon_view_host.h"

namespace game {

// What the pop-up needs from the ads and the game flow; each does nothing while unset.
struct TryWeaponPanelHooks {
    std::function<bool()> videoLoaded;
    std::function<void(std::function<void(bool rewarded)>)> showVideo;
    std::function<void()> startBattle;  // GameStart in the campaign; nothing in the side mode
};

class TryWeaponMediator final : public Mediator {
public:
    explicit TryWeaponMediator(IPanelView* view) : Mediator("TryWeaponMediator", view) {}
    static void SetHooks(TryWeaponPanelHooks hooks);

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void HandleInit(int gunId);
    void ClickAds();
    // A finished video: the trial starts only while the offer is still open, so a duplicate completion
    // cannot start it (or the battle) twice.
    void OnVideoDone(bool rewarded);
    void ClickFreeUse();
    void ClickClose();
    [[nodiscard]] int GunId() const { return gunId_; }

private:
    [[nodiscard]] TryWeaponViewHost* Host() const;
    void ShowComparison();
    void Close();

    int gunId_ = 0;
};

class TryWeaponView final : public BasicPanelView<TryWeaponViewHost, TryWeaponMediator> {
public:
    static constexpr const char* kTypeName = "TryWeaponView";
    explicit TryWeaponView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

void InstallTrialPanels();

}  // namespace game
