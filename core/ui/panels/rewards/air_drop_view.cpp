/*
 * Gives BasicPanelView the air drop panel's fixed config: its template, layer 80, no top anchor,
 * and AirDropMediator's own kName.
 */
#include "core/ui/panels/rewards/air_drop_view.h"

namespace game {

AirDropView::AirDropView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = AirDropMediator::kName,
                      .templatePath = "AirDropView.ui_window_airfrop",
                      .layer = 80,
                      .anchorTop = false}) {}

}  // namespace game
