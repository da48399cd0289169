// core/ui/panels/rewards/stamina_exchange_mediator.h: the get stamina panel's mediator and the notifications
// it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view StaminaExchangeInit = "CONVERTSTRENGTH_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class StaminaExchangeMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "StaminaExchangeMediator";
    explicit StaminaExchangeMediator(IPanelView* view);
};

}  // namespace game
