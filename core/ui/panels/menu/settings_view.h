// core/ui/panels/menu/settings_view.h: the settings panel ("SettingView.ui_window_settingview", UI layer 90).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/menu/settings_mediator.h"
#include "core/ui/panels/menu/settings_view_host.h"

namespace game {

class SettingsView final : public BasicPanelView<SettingsViewHost, SettingsMediator> {
public:
    static constexpr const char* kTypeName = "SettingsView";
    SettingsView();
};

}  // namespace game
