/*
 * Turns an AdLoadingShow notification into a StartSpin() call on the overlay's view.
 */
#include "core/ui/panels/overlay/ad_loading_mediator.h"

#include "core/notifications/ui_notifications.h"
#include "core/ui/panels/overlay/ad_loading_view.h"

namespace game {

std::vector<std::string> AdLoadingMediator::ListNotificationInterests() {
    return {std::string(UiNotification::AdLoadingShow)};
}

void AdLoadingMediator::HandleNotification(INotification& notification) {
    if (notification.Name() != UiNotification::AdLoadingShow) return;
    // A null view or one of another type fails the cast, and the notification is then ignored.
    if (auto* view = dynamic_cast<AdLoadingView*>(ViewComponent())) view->StartSpin();
}

}  // namespace game
