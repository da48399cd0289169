// core/ui/panels/battle/pause_view_host.h: the widgets of the paused panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class PauseViewHost final : public engine::ComponentBase<PauseViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PauseViewHost"; }
};

}  // namespace game
