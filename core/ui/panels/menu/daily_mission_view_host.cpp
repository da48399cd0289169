/*
 * Registers DailyMissionViewHost in the component registry under the string TypeName() returns.
 */
#include "core/ui/panels/menu/daily_mission_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterDailyMissionViewHost() {
    engine::ComponentRegistry::Instance().Register<DailyMissionViewHost>("DailyMissionViewHost");
}

}  // namespace game
