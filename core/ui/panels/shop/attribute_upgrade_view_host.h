// core/ui/panels/shop/attribute_upgrade_view_host.h: the widgets of the talents panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class AttributeUpgradeViewHost final : public engine::ComponentBase<AttributeUpgradeViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "AttributeUpgradeViewHost"; }
};

}  // namespace game
