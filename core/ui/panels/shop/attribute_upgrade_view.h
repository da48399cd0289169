// core/ui/panels/shop/attribute_upgrade_view.h: the talents panel ("AttributeView.ui_window_attributeview",
// UI layer 50).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/shop/attribute_upgrade_mediator.h"
#include "core/ui/panels/shop/attribute_upgrade_view_host.h"

namespace game {

// Pairs the talents host and mediator types through the base template's arguments.
class AttributeUpgradeView final : public BasicPanelView<AttributeUpgradeViewHost, AttributeUpgradeMediator> {
public:
    // The constructor passes this on as the config's typeName, so the two cannot drift apart.
    static constexpr const char* kTypeName = "AttributeUpgradeView";
    AttributeUpgradeView();
};

}  // namespace game
