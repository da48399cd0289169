// core/ui/panels/ads/promote_app_view_host.h: the widgets of the more games panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class PromoteAppViewHost final : public engine::ComponentBase<PromoteAppViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PromoteAppViewHost"; }
};

}  // namespace game
