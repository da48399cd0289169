// core/ui/panel_registry.h: the game's 32 panels, registered in the game's order, and their view hosts.
#pragma once

namespace game {

class PanelService;

// Registers the 32 views with the service, in the game's order.
void RegisterGamePanels(PanelService& service);
// Registers every panel's view host with the component registry, so templates can carry them.
void RegisterPanelViewHosts();

}  // namespace game
