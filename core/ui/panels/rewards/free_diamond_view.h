// core/ui/panels/rewards/free_diamond_view.h: the free diamonds panel
// ("GetDiamondsView.ui_window_getdiamondsview", UI layer 90).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/free_diamond_mediator.h"
#include "core/ui/panels/rewards/free_diamond_view_host.h"

namespace game {

class FreeDiamondView final : public BasicPanelView<FreeDiamondViewHost, FreeDiamondMediator> {
public:
    static constexpr const char* kTypeName = "FreeDiamondView";
    FreeDiamondView();
};

}  // namespace game
