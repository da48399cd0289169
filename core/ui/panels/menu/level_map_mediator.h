// core/ui/panels/menu/level_map_mediator.h: the level map panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view LevelMapInit = "LEVEL_VI_Kestrune_EW_INIT";
}  // namespace UiNotification

class LevelMapMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "LevelMapMediator";
    explicit LevelMapMediator(IPanelView* view);
};

}  // namespace game
