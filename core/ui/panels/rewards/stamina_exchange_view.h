// core/ui/panels/rewards/stamina_exchange_view.h: the get stamina panel
// ("ConvertStrengthView.ui_window_convertstrengthview", UI layer 90).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/stamina_exchange_mediator.h"
#include "core/ui/panels/rewards/stamina_exchange_view_host.h"

namespace game {

// Pairs the panel's host and mediator types through the base template's arguments.
class StaminaExchangeView final : public BasicPanelView<StaminaExchangeViewHost, StaminaExchangeMediator> {
public:
    static constexpr const char* kTypeName = "StaminaExchangeView";
    // Takes no config, unlike ToastView, because the constructor body's file spells out every
    // value itself.
    StaminaExchangeView();
};

}  // namespace game
