// core/ui/panels/menu/rate_app_mediator.h: the rate us panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view RateAppInit = "GRADE_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class RateAppMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "RateAppMediator";
    explicit RateAppMediator(IPanelView* view);
};

}  // namespace game
