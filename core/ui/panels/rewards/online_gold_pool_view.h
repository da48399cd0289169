// core/ui/panels/rewards/online_gold_pool_view.h: the gold pool panel
// ("OnlineRevenueView.ui_window_onlinerevenueview", UI layer 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/online_gold_pool_mediator.h"
#include "core/ui/panels/rewards/online_gold_pool_view_host.h"

namespace game {

class OnlineGoldPoolView final : public BasicPanelView<OnlineGoldPoolViewHost, OnlineGoldPoolMediator> {
public:
    static constexpr const char* kTypeName = "OnlineGoldPoolView";
    OnlineGoldPoolView();
};

}  // namespace game
