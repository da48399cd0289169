// core/ui/panels/rewards/online_box_view.h: the reward box panel ("BoxRewardView.ui_window_boxrewardview", UI
// layer 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/online_box_mediator.h"
#include "core/ui/panels/rewards/online_box_view_host.h"

namespace game {

class OnlineBoxView final : public BasicPanelView<OnlineBoxViewHost, OnlineBoxMediator> {
public:
    static constexpr const char* kTypeName = "OnlineBoxView";
    OnlineBoxView();
};

}  // namespace game
