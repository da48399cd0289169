// core/ui/panels/menu/main_menu_mediator.h: the main menu panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view MainMenuRefresh = "MAIN_VI_Kestrune_EW_REFRESH";
}  // namespace UiNotification

class MainMenuMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "MainMenuMediator";
    explicit MainMenuMediator(IPanelView* view);
};

}  // namespace game
