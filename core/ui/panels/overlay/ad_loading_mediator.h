// core/ui/panels/overlay/ad_loading_mediator.h: starts the overlay's 3 s spin on AdLoadingShow.
#pragma once

#include <string>
#include <vector>

#include "core/framework/mediator.h"
#include "core/ui/panel_view.h"

namespace game {

// Derives from Mediator directly, so it lists and handles its notification itself instead of
// passing a list to PanelMediator.
class AdLoadingMediator final : public Mediator {
public:
    static constexpr const char* kName = "AdLoadingMediator";
    // HandleNotification gets this view back through ViewComponent().
    explicit AdLoadingMediator(IPanelView* view) : Mediator(kName, view) {}

    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(INotification& notification) override;
};

}  // namespace game
