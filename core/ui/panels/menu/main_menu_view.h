// core/ui/panels/menu/main_menu_view.h: the main menu panel ("Main.ui_window_mainview", UI layer 60).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/menu/main_menu_mediator.h"
#include "core/ui/panels/menu/main_menu_view_host.h"

namespace game {

class MainMenuView final : public BasicPanelView<MainMenuViewHost, MainMenuMediator> {
public:
    static constexpr const char* kTypeName = "MainMenuView";
    MainMenuView();
};

}  // namespace game
