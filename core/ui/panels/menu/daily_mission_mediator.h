// core/ui/panels/menu/daily_mission_mediator.h: the daily missions panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view DailyMissionInit = "DAILYMISSION_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class DailyMissionMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "DailyMissionMediator";
    explicit DailyMissionMediator(IPanelView* view);
};

}  // namespace game
