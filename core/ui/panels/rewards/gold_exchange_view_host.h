// core/ui/panels/rewards/gold_exchange_view_host.h: the widgets of the get gold panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class GoldExchangeViewHost final : public engine::ComponentBase<GoldExchangeViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "GoldExchangeViewHost"; }
};

}  // namespace game
