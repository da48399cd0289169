// core/ui/panels/rewards/online_box_view_host.h: the widgets of the reward box panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class OnlineBoxViewHost final : public engine::ComponentBase<OnlineBoxViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "OnlineBoxViewHost"; }
};

}  // namespace game
