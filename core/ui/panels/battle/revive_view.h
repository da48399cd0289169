// core/ui/panels/battle/revive_view.h: the continue? panel ("ContinueView.ui_window_continueview", UI layer
// 100).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/battle/revive_mediator.h"
#include "core/ui/panels/battle/revive_view_host.h"

namespace game {

class ReviveView final : public BasicPanelView<ReviveViewHost, ReviveMediator> {
public:
    static constexpr const char* kTypeName = "ReviveView";
    ReviveView();
};

}  // namespace game
