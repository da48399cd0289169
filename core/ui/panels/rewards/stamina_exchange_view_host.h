// core/ui/panels/rewards/stamina_exchange_view_host.h: the widgets of the get stamina panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class StaminaExchangeViewHost final : public engine::ComponentBase<StaminaExchangeViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "StaminaExchangeViewHost"; }
};

}  // namespace game
