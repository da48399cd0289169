// core/ui/panels/battle/pause_view.h: the paused panel ("PauseView.ui_window_pauseview", UI layer 110).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/battle/pause_mediator.h"
#include "core/ui/panels/battle/pause_view_host.h"

namespace game {

class PauseView final : public BasicPanelView<PauseViewHost, PauseMediator> {
public:
    static constexpr const char* kTypeName = "PauseView";
    PauseView();
};

}  // namespace game
