// core/ui/panels/ads/promote_web_game_view.h: the play online panel ("BonusH5View.ui_window_bonush5view", UI
// layer 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/ads/promote_web_game_mediator.h"
#include "core/ui/panels/ads/promote_web_game_view_host.h"

namespace game {

class PromoteWebGameView final : public BasicPanelView<PromoteWebGameViewHost, PromoteWebGameMediator> {
public:
    static constexpr const char* kTypeName = "PromoteWebGameView";
    PromoteWebGameView();
};

}  // namespace game
