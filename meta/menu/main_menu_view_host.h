// meta/menu/main_menu_view_host.h: the widgets of the main menu ("Main.ui_window_mainview"): the stamina,
// gold and diamond counters with their "+" buttons, the side buttons with their labels and red dots, the
// gold pool, air drop and box widgets (built hidden), the input mask and the six-tab bar.
#pragma once

#include <array>

#include "core/ui/panel_view_host.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_animator.h"

namespace game {

class MainMenuViewHost final : public engine::ComponentBase<MainMenuViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "MainMenuViewHost"; }

    static constexpr int kTabCount = 6;  // shop, weapons, battle, talents, skins, side mode

    engine::Handle<engine::Button> developerButton;  // "developerButton"
    engine::Handle<engine::Text> staminaText;        // "staminaText"
    engine::Handle<engine::UiImage> staminaFill;     // "staminaFill"
    engine::Handle<engine::Text> goldText;           // "goldText"
    engine::Handle<engine::Text> diamondText;        // "diamondText"
    engine::Handle<engine::Button> staminaPlus;      // "staminaPlus"
    engine::Handle<engine::Button> goldPlus;         // "goldPlus"
    engine::Handle<engine::Button> diamondPlus;      // "diamondPlus"
    engine::Handle<engine::Button> settingsButton;   // "settingsButton"

    engine::Handle<engine::Button> signInButton;           // "signInButton"
    engine::Handle<engine::Text> signInLabel;              // "signInLabel"
    engine::Handle<engine::Button> piggyBankButton;        // "piggyBankButton"
    engine::Handle<engine::Text> piggyBankLabel;           // "piggyBankLabel"
    engine::Handle<engine::Button> dailyMissionButton;     // "dailyMissionButton"
    engine::Handle<engine::Text> dailyMissionLabel;        // "dailyMissionLabel"
    engine::Handle<engine::Button> diamondShopButton;      // "diamondShopButton"
    engine::Handle<engine::Text> diamondShopLabel;         // "diamondShopLabel"
    engine::Handle<engine::RectTransform> boxGroup;        // "boxGroup": hidden until an online box is held
    engine::Handle<engine::Button> boxButton;              // "boxButton"
    engine::Handle<engine::Text> boxLabel;                 // "boxLabel"
    engine::Handle<engine::RectTransform> goldPool;        // "goldPool": the online gold pool bar
    engine::Handle<engine::Button> airDropButton;          // "airDropButton" (hidden until a crate flies by)
    engine::Handle<engine::UiImage> goldPoolFill;          // "goldPoolFill"
    engine::Handle<engine::RectTransform> goldPoolMarker;  // "goldPoolMarker": moves through each round
    engine::Handle<engine::Text> goldPoolAmount;           // "goldPoolAmount"
    engine::Handle<engine::Button> goldPoolCollect;        // "goldPoolCollect"
    engine::Handle<engine::Text> boxCountdown;             // "boxCountdown": the held box's time left
    engine::Handle<engine::RectTransform> boxVideoBadge;   // "boxVideoBadge": shown while the box counts down
    // "boxAnimator": its int "state" is 0 idle, 1 ready to open, 2 counting down.
    engine::Handle<engine::UiAnimator> boxAnimator;

    engine::Handle<engine::RectTransform> mask;             // "mask": blocks input while a level starts
    engine::Handle<engine::RectTransform> signInDot;        // "signInDot"
    engine::Handle<engine::RectTransform> dailyMissionDot;  // "dailyMissionDot"
    engine::Handle<engine::RectTransform> middleArea;  // "middleArea": the level map's side of the screen

    // The tab bar, in the order above: each tab's toggle, label, and off-icon group (shifted ±25).
    std::array<engine::Handle<engine::Toggle>, kTabCount> tabs;             // "tabs": six child paths
    std::array<engine::Handle<engine::Text>, kTabCount> tabLabels;          // "tabLabels"
    std::array<engine::Handle<engine::RectTransform>, kTabCount> tabIcons;  // "tabIcons"
    std::array<engine::Handle<engine::RectTransform>, kTabCount> tabDots;   // "tabDots"
    engine::Handle<engine::RectTransform> sideLock;  // "sideLock": the side-mode tab's lock
    engine::Handle<engine::Text> sideLockText;       // "sideLockText"
    engine::Handle<engine::Button> sideLockButton;   // "sideLockButton"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterMainMenuViewHost();

}  // namespace game
