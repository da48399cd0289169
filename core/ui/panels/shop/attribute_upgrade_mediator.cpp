/*
 * Sets up the talents mediator with AttributeUpgradeInit as its single notification.
 */
#include "core/ui/panels/shop/attribute_upgrade_mediator.h"

#include <string>

namespace game {

AttributeUpgradeMediator::AttributeUpgradeMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::AttributeUpgradeInit)}) {}

}  // namespace game
