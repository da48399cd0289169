// meta/map/level_map_view_host.h: the widgets of the level map
// ("MainMapLevelView.ui_window_mainmaplevelview"): the scroll view with its recycling list, the page
// template, the current-level marker, the current-path overlay, the start button with its label and stamina
// cost.
#pragma once

#include "core/ui/panel_view_host.h"
#include "core/ui/widgets/recycling_scroll_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class LevelMapViewHost final : public engine::ComponentBase<LevelMapViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "LevelMapViewHost"; }

    engine::Handle<engine::ScrollRect> scroll;            // "scroll"
    engine::Handle<RecyclingScrollList> list;             // "list": on the scroll view
    engine::Handle<engine::RectTransform> pageTemplate;   // "pageTemplate": one chapter page (kept inactive)
    engine::Handle<engine::RectTransform> currentMarker;  // "currentMarker": the arrow above the current node
    // "pathOverlay": the unfilled look (children "H" and "V") under the current node's path while it fills
    // after the newest level was won.
    engine::Handle<engine::RectTransform> pathOverlay;
    engine::Handle<engine::Button> startButton;      // "startButton"
    engine::Handle<engine::Text> startLabel;         // "startLabel"
    engine::Handle<engine::Text> costText;           // "costText"
    engine::Handle<engine::RectTransform> costIcon;  // "costIcon": flies up when a start spends stamina

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

void RegisterLevelMapViewHost();

}  // namespace game
