// core/ui/panels/ads/promote_app_view.h: the more games panel ("BonusAppView.ui_window_bonusappview", UI
// layer 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/ads/promote_app_mediator.h"
#include "core/ui/panels/ads/promote_app_view_host.h"

namespace game {

class PromoteAppView final : public BasicPanelView<PromoteAppViewHost, PromoteAppMediator> {
public:
    static constexpr const char* kTypeName = "PromoteAppView";
    PromoteAppView();
};

}  // namespace game
