// core/ui/panels/rewards/air_drop_view.h: the air drop panel ("AirDropView.ui_window_airfrop", UI layer 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/air_drop_mediator.h"
#include "core/ui/panels/rewards/air_drop_view_host.h"

namespace game {

class AirDropView final : public BasicPanelView<AirDropViewHost, AirDropMediator> {
public:
    static constexpr const char* kTypeName = "AirDropView";
    AirDropView();
};

}  // namespace game
