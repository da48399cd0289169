// core/ui/panels/ads/promote_web_game_mediator.h: the play online panel's mediator.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"
#include "core/ui/panels/ads/promote_app_mediator.h"  // PromoteInit: both promotion panels hear it

namespace game {

class PromoteWebGameMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "PromoteWebGameMediator";
    explicit PromoteWebGameMediator(IPanelView* view);
};

}  // namespace game
