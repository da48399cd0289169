// meta/menu/main_menu_view.h: the main menu panel ("Main.ui_window_mainview", UI layer 60, top edge below the
// unsafe area). Hiding it runs the mediator's close.
#pragma once

#include "core/ui/basic_panel_view.h"
#include "meta/menu/main_menu_mediator.h"
#include "meta/menu/main_menu_view_host.h"

namespace game {

class MainMenuView final : public BasicPanelView<MainMenuViewHost, MainMenuMediator> {
public:
    static constexpr const char* kTypeName = "MainMenuView";
    explicit MainMenuView(PanelConfig config) : BasicPanelView(std::move(config)) {}
    void OnHide(PanelCallback callback) override;
};

// Points the main menu's and the level map's rows of the panel table at their classes; call it before the
// panels register (before InstallGame).
void InstallMenuPanels();

// Opens the main menu with MainMenuInit whenever GameSignIn goes out. Keep the token for the runtime's life.
[[nodiscard]] std::shared_ptr<void> OpenMainMenuOnSignIn();

}  // namespace game
