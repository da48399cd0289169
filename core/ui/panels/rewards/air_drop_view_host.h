// core/ui/panels/rewards/air_drop_view_host.h: the widgets of the air drop panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class AirDropViewHost final : public engine::ComponentBase<AirDropViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "AirDropViewHost"; }
};

}  // namespace game
