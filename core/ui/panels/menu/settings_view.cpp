/*
 * Joins the settings panel's host and mediator to their template, on layer 90 with anchorTop off.
 */
#include "core/ui/panels/menu/settings_view.h"

namespace game {

SettingsView::SettingsView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = SettingsMediator::kName,
                      .templatePath = "SettingView.ui_window_settingview",
                      .layer = 90,
                      .anchorTop = false}) {}

}  // namespace game
