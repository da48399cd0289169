// core/ui/panels/menu/debug_panel_mediator.h: the developer panel's mediator.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

class DebugPanelMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "DebugPanelMediator";
    explicit DebugPanelMediator(IPanelView* view);
};

}  // namespace game
