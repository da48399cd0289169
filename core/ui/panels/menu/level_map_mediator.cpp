/*
 * Builds the level map panel's mediator with LevelMapInit as its one notification.
 */
#include "core/ui/panels/menu/level_map_mediator.h"

#include <string>

namespace game {

LevelMapMediator::LevelMapMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::LevelMapInit)}) {}

}  // namespace game
