// core/ui/ui_components.h: registers the game's UI components (view hosts and widgets) and the engine's, so
// templates can carry them. Safe to call more than once; the panel service calls it when it is made.
#pragma once

namespace game {

void RegisterCoreUiComponents();

}  // namespace game
