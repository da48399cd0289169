// core/ui/panels/battle/tutorial_view.h: the tutorial panel ("GuidanceView.ui_window_guidanceview", UI layer
// 110).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/battle/tutorial_mediator.h"
#include "core/ui/panels/battle/tutorial_view_host.h"

namespace game {

class TutorialView final : public BasicPanelView<TutorialViewHost, TutorialMediator> {
public:
    static constexpr const char* kTypeName = "TutorialView";
    TutorialView();
};

}  // namespace game
