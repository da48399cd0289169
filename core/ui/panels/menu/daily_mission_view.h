// core/ui/panels/menu/daily_mission_view.h: the daily missions panel
// ("DailyMissionView.ui_window_dailymissionView", UI layer 60).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/menu/daily_mission_mediator.h"
#include "core/ui/panels/menu/daily_mission_view_host.h"

namespace game {

class DailyMissionView final : public BasicPanelView<DailyMissionViewHost, DailyMissionMediator> {
public:
    static constexpr const char* kTypeName = "DailyMissionView";
    DailyMissionView();
};

}  // namespace game
