// core/ui/panels/rewards/online_gold_pool_view_host.h: the widgets of the gold pool panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class OnlineGoldPoolViewHost final : public engine::ComponentBase<OnlineGoldPoolViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "OnlineGoldPoolViewHost"; }
};

}  // namespace game
