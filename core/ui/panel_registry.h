// core/ui/panel_registry.h: the panel table: one row per panel, in registration order. A row says what the
// panel is called, which template it shows on which layer, whether it anchors below the unsafe top of the
// screen, which notification opens it, and how its view is made. A panel without its own classes is the
// generic placeholder (core/ui/placeholder_panel.h); a real panel's row points at its view and view host.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/ui/basic_panel_view.h"
#include "core/ui/panel_view.h"

namespace game {

class PanelService;

struct PanelRow {
    const char* view;          // the view's type name and the service's key; "Settings" + "View"
    const char* templatePath;  // p of "Assets.Pro_ca_ject.Prefabs.UI." + p + ".prefab"
    int layer;                 // a UI layer id, or kTipCanvasLayer
    bool anchorTop;            // lower the root's top edge below the unsafe top of the screen
    std::string_view opens;    // the notification that opens it with data; "" for a panel opened bare
    // A real panel's view and view-host registration; both null for the generic placeholder.
    std::unique_ptr<PanelView> (*make)(const PanelRow& row) = nullptr;
    void (*registerHost)() = nullptr;
};

// The game's 32 panels. The order decides which view wins a name and the order of OnRegister calls.
[[nodiscard]] std::span<const PanelRow> GamePanels();

// The names every panel derives from its view name: "SettingsView" has "SettingsMediator" and
// "SettingsViewHost".
[[nodiscard]] std::string MediatorNameOf(const PanelRow& row);
[[nodiscard]] std::string HostNameOf(const PanelRow& row);
[[nodiscard]] PanelConfig PanelConfigOf(const PanelRow& row);

// A real panel's row makes its view with this: V takes the row's PanelConfig.
template <class V>
std::unique_ptr<PanelView> MakePanel(const PanelRow& row) {
    return std::make_unique<V>(PanelConfigOf(row));
}

// A module above core supplies the real classes of a panel its row leaves as a placeholder (InstallAds does
// for the promotions and the banner backdrop). The row keeps its place; false for a view not in the table.
bool SetPanelClasses(std::string_view view, std::unique_ptr<PanelView> (*make)(const PanelRow& row),
                     void (*registerHost)());

// Registers the 32 views with the service, in table order.
void RegisterGamePanels(PanelService& service);
// Registers every panel's view host with the component registry, so templates can carry them.
void RegisterPanelViewHosts();

}  // namespace game
