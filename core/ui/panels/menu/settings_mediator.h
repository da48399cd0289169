// core/ui/panels/menu/settings_mediator.h: the settings panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view SettingsInit = "SETTING_VI_Kestrune_EW_INIT";
}  // namespace UiNotification

class SettingsMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "SettingsMediator";
    explicit SettingsMediator(IPanelView* view);
};

}  // namespace game
