// core/ui/panels/battle/battle_hud_mediator.h: the battle panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view BattleHudInit = "BATTLE_VIEW_Kestrune__INIT";
}  // namespace UiNotification

class BattleHudMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "BattleHudMediator";
    explicit BattleHudMediator(IPanelView* view);
};

}  // namespace game
