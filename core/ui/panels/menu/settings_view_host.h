// core/ui/panels/menu/settings_view_host.h: the widgets of the settings panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class SettingsViewHost final : public engine::ComponentBase<SettingsViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SettingsViewHost"; }
};

}  // namespace game
