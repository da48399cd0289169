// core/ui/panels/shop/attribute_upgrade_mediator.h: the talents panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view AttributeUpgradeInit = "ATTRIBUTE_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class AttributeUpgradeMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "AttributeUpgradeMediator";
    explicit AttributeUpgradeMediator(IPanelView* view);
};

}  // namespace game
