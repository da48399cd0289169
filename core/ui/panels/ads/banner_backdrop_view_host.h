// core/ui/panels/ads/banner_backdrop_view_host.h: the widgets of the banner panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class BannerBackdropViewHost final : public engine::ComponentBase<BannerBackdropViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "BannerBackdropViewHost"; }
};

}  // namespace game
