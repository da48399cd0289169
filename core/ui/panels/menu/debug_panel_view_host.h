// core/ui/panels/menu/debug_panel_view_host.h: the widgets of the developer panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class DebugPanelViewHost final : public engine::ComponentBase<DebugPanelViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DebugPanelViewHost"; }
};

}  // namespace game
