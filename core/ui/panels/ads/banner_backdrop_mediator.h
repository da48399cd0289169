// core/ui/panels/ads/banner_backdrop_mediator.h: the banner panel's mediator.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

class BannerBackdropMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "BannerBackdropMediator";
    explicit BannerBackdropMediator(IPanelView* view);
};

}  // namespace game
