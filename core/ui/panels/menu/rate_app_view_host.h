// core/ui/panels/menu/rate_app_view_host.h: the widgets of the rate us panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class RateAppViewHost final : public engine::ComponentBase<RateAppViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "RateAppViewHost"; }
};

}  // namespace game
