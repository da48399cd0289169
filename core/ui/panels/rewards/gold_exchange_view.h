// core/ui/panels/rewards/gold_exchange_view.h: the get gold panel
// ("ConvertCoinView.ui_window_ConvertCoinView", UI layer 90).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/gold_exchange_mediator.h"
#include "core/ui/panels/rewards/gold_exchange_view_host.h"

namespace game {

class GoldExchangeView final : public BasicPanelView<GoldExchangeViewHost, GoldExchangeMediator> {
public:
    static constexpr const char* kTypeName = "GoldExchangeView";
    GoldExchangeView();
};

}  // namespace game
