// core/ui/panels/rewards/gold_exchange_mediator.h: the get gold panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view GoldExchangeInit = "CONVERTCOIN_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class GoldExchangeMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "GoldExchangeMediator";
    explicit GoldExchangeMediator(IPanelView* view);
};

}  // namespace game
