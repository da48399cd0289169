// progression/talents/attribute_upgrade_views.h: the talent panel ("AttributeView.ui_window_attributeview",
// UI layer 50): each press of its upgrade button pays the next gold cost (or, once per battle, a rewarded
// video) and raises one talent chosen by the upgrade service's weighted roll. A roll runs over the five rows
// for 2.45 s (a tap skips it), then the result pop-up shows the raised talent for up to 4 s.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_registry.h"
#include "engine/time/timer_queue.h"
#include "progression/talents/attribute_item.h"
#include "progression/talents/attribute_upgrade_service.h"
#include "progression/talents/attribute_upgrade_view_host.h"

namespace game {

namespace AttributeUpgradeNotification {
inline constexpr std::string_view TutorialUpgrade = "ATTRIBUTE_VIEW_Kestrune_NEWGUIDEUP";
inline constexpr std::string_view Close = "ATTRIBUTE_VIEW_Kestrune_CLOSEFROM";
}  // namespace AttributeUpgradeNotification

// What the panel needs from outside progression: the player whose talents it raises and the rewarded video.
struct AttributeUpgradePanelHooks {
    std::function<PlayerData*()> player;
    // Shows the talent video; the completion says whether it was watched to the end. Unset: no video.
    std::function<bool()> videoLoaded;
    std::function<void(std::function<void(bool rewarded)>)> showVideo;
};

// The main menu's level-locked mode tab, held off while the tutorial's upgrade lesson runs. Unset: nothing.
using ModeTabSwitch = std::function<void(bool interactable)>;

class AttributeUpgradeMediator final : public Mediator {
public:
    static constexpr float kRollSeconds = 2.0f;
    static constexpr float kRollTailSeconds = 0.45f;
    static constexpr float kResultSeconds = 4.0f;

    explicit AttributeUpgradeMediator(IPanelView* view) : Mediator("AttributeUpgradeMediator", view) {}
    static void SetHooks(AttributeUpgradePanelHooks hooks);
    static void SetModeTabSwitch(ModeTabSwitch modeTab);

    std::vector<std::string> ListNotificationInterests() override;
    void OnRegister() override;

    void HandleInit();
    void RefreshUpgradeButton();
    void ClickUpgrade();
    void OnVideoDone(bool rewarded);
    // The end of the roll (also the skip tap): the result pop-up.
    void EndRoulette();
    void CloseResultPopup();
    // The talent tab turned off: timers cancelled, overlays hidden, the panel hidden.
    void HandleClose();

    [[nodiscard]] bool CanUpgrade() const { return canUpgrade_; }
    [[nodiscard]] bool IsRolling() const { return rolling_; }
    [[nodiscard]] std::optional<AttributeKind> LastRoll() const { return lastRoll_; }
    [[nodiscard]] bool HasRunningTimers() const { return !rollTimer_.IsDone() || !resultTimer_.IsDone(); }

private:
    [[nodiscard]] AttributeUpgradeViewHost* Host() const;
    [[nodiscard]] PlayerData* Player() const;
    void RefreshItems();
    void StartRoll(const TalentUpgrade& upgrade, const std::string& oldValue, const std::string& newValue);
    void Reset();
    void ShowRouletteTexture();
    // The tutorial's lesson on this panel (the upgrade, then back to the battle tab), per step.
    static void OpenTutorialLesson(int lesson, bool modeTabOn);

    std::array<std::unique_ptr<AttributeItem>, kAttributeKindCount> items_;
    bool canUpgrade_ = true;
    bool rolling_ = false;
    std::optional<AttributeKind> lastRoll_;
    int highlight_ = 0;
    engine::Timer rollTimer_;
    engine::Timer stepTimer_;
    engine::Timer resultTimer_;
};

class AttributeUpgradeView final : public BasicPanelView<AttributeUpgradeViewHost, AttributeUpgradeMediator> {
public:
    static constexpr const char* kTypeName = "AttributeUpgradeView";
    explicit AttributeUpgradeView(PanelConfig config) : BasicPanelView(std::move(config)) {}
};

// Points the talent panel's row of the panel table at these classes (before the panels register).
void InstallTalentPanels();

}  // namespace game
