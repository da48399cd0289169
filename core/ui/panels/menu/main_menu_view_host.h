// core/ui/panels/menu/main_menu_view_host.h: the widgets of the main menu panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class MainMenuViewHost final : public engine::ComponentBase<MainMenuViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "MainMenuViewHost"; }
};

}  // namespace game
