// core/ui/panels/ads/banner_backdrop_view.h: the banner panel ("BannerBgView.ui_bannerbgview", the tip
// canvas).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/ads/banner_backdrop_mediator.h"
#include "core/ui/panels/ads/banner_backdrop_view_host.h"

namespace game {

class BannerBackdropView final : public BasicPanelView<BannerBackdropViewHost, BannerBackdropMediator> {
public:
    static constexpr const char* kTypeName = "BannerBackdropView";
    BannerBackdropView();
};

}  // namespace game
