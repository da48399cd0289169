// core/ui/panels/overlay/toast_view_host.h: the toast's widgets: its rectangle, the fading group and the
// text.
#pragma once

#include "core/ui/panel_view_host.h"
#include "engine/ui/canvas.h"

namespace game {

class ToastViewHost final : public engine::ComponentBase<ToastViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ToastViewHost"; }
    engine::Handle<engine::RectTransform> Rect;  // "rect": shown while a toast runs
    engine::Handle<engine::CanvasGroup> Group;   // "group": its alpha fades the toast
    engine::Handle<engine::Text> Text;           // "text"

    void ReadProperties(const nlohmann::json& props, const engine::ReadContext& ctx);
    void RemapReferences(const engine::CloneMap& map) override;
};

// Registers ToastViewHost with the component registry (the panel table calls it).
void RegisterToastViewHost();

}  // namespace game
