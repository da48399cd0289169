// core/ui/panels/menu/daily_mission_view_host.h: the widgets of the daily missions panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class DailyMissionViewHost final : public engine::ComponentBase<DailyMissionViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "DailyMissionViewHost"; }
};

}  // namespace game
