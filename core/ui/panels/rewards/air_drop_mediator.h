// core/ui/panels/rewards/air_drop_mediator.h: the air drop panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view AirDropInit = "AIRDROP_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class AirDropMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "AirDropMediator";
    explicit AirDropMediator(IPanelView* view);
};

}  // namespace game
