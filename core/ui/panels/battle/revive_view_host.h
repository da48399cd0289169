// core/ui/panels/battle/revive_view_host.h: the widgets of the continue? panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class ReviveViewHost final : public engine::ComponentBase<ReviveViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ReviveViewHost"; }
};

}  // namespace game
