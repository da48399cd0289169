// meta/menu/main_menu_mediator.h: the main menu's mediator: on MainMenuInit it shows the level map, refreshes
// the counters, queues the next pop-up, slides the side buttons and sets up the tab bar; its buttons open the
// reward and shop panels. The tab bar's six tabs form one toggle group; the battle tab switches the music.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/panel_view.h"
#include "engine/time/timer_queue.h"

namespace game {

class MainMenuViewHost;

namespace MainMenuNotification {
inline constexpr std::string_view MainMenuInit = "MAIN_VI_Kestrune_EW_INIT";
inline constexpr std::string_view MainMenuCurrencyAnim = "MAIN_VI_Kestrune_EW_ANIM";
inline constexpr std::string_view MainMenuMask = "MAIN_VI_Kestrune_EW_MASK";
// The talent panel hears this one (its own close) when the talent tab turns off.
inline constexpr std::string_view AttributeUpgradeClose = "ATTRIBUTE_VIEW_Kestrune_CLOSEFROM";
}  // namespace MainMenuNotification

enum class MainMenuTabKind { Shop = 0, Weapons = 1, Battle = 2, Talents = 3, Skins = 4, SideMode = 5 };

class MainMenuMediator final : public Mediator {
public:
    static constexpr const char* kName = "MainMenuMediator";
    static constexpr const char* kBattleMusic = "bgm_sound_Rp_main1";
    static constexpr const char* kShopMusic = "bgm_sound_Rp_shop";
    static constexpr int kTabIconShift = 25;
    explicit MainMenuMediator(IPanelView* view) : Mediator(kName, view) {}
    ~MainMenuMediator() override { boxTimer_.Cancel(); }  // its callback holds this mediator

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void Init();
    void OnClose();
    void RefreshCounters();
    void EnableMask();
    void OnBadge(int kind, bool shown);
    // The tab bar: a toggle's value change (the group turns the previous tab off first).
    void OnTabChanged(MainMenuTabKind tab, bool on);
    void RefreshTabs();
    void ShowLockTip();
    // The online gold pool, the air drop and the held online box.
    void OnGoldPoolChanged(bool full);
    void CollectGoldPool();
    void ShowAirDropFlyBy();
    void OpenAirDrop();
    void ShowBoxTime();
    void TimeUp();
    // The box animator's "state": idle, ready to open, counting down.
    static constexpr int kBoxIdle = 0;
    static constexpr int kBoxReady = 1;
    static constexpr int kBoxCounting = 2;
    void OnBoxClosed();
    void OpenOnlineBox();

    bool IsShown = false;
    bool FirstInitDone = false;
    float SideButtonX = 0.0f;
    static constexpr float MarkerTravel = 175.0f;
    bool BoxTimeOver = false;
    // The last music the tab bar asked for ("" before the first switch).
    std::string Music;

private:
    [[nodiscard]] MainMenuViewHost* Host() const;
    void ShowMiddleArea(bool on);
    void RefreshSprites();
    // The tab panels (drawn below the menu) re-resolve the sprites they built before the set arrived.
    static void RefreshTabPanelSprites();
    void SetBoxState(int state);

    bool spritesMissing_ = true;

    engine::Timer missionTipTimer_;
    engine::Timer boxTimer_;
};

}  // namespace game
