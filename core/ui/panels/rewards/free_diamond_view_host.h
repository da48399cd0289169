// core/ui/panels/rewards/free_diamond_view_host.h: the widgets of the free diamonds panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class FreeDiamondViewHost final : public engine::ComponentBase<FreeDiamondViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "FreeDiamondViewHost"; }
};

}  // namespace game
