// core/ui/panels/ads/promote_web_game_view_host.h: the widgets of the play online panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class PromoteWebGameViewHost final : public engine::ComponentBase<PromoteWebGameViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PromoteWebGameViewHost"; }
};

}  // namespace game
