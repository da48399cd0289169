// core/ui/panels/menu/rate_app_view.h: the rate us panel ("GradeView.ui_window_gradeview", UI layer 110).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/menu/rate_app_mediator.h"
#include "core/ui/panels/menu/rate_app_view_host.h"

namespace game {

class RateAppView final : public BasicPanelView<RateAppViewHost, RateAppMediator> {
public:
    static constexpr const char* kTypeName = "RateAppView";
    RateAppView();
};

}  // namespace game
