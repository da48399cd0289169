// core/ui/panels/menu/debug_panel_view.h: the developer panel ("GMView.ui_window_GMView", UI layer 130).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/menu/debug_panel_mediator.h"
#include "core/ui/panels/menu/debug_panel_view_host.h"

namespace game {

class DebugPanelView final : public BasicPanelView<DebugPanelViewHost, DebugPanelMediator> {
public:
    static constexpr const char* kTypeName = "DebugPanelView";
    DebugPanelView();
};

}  // namespace game
