// core/ui/panels/ads/promote_app_mediator.h: the more games panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view PromoteInit = "PROMOTE_H5_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class PromoteAppMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "PromoteAppMediator";
    explicit PromoteAppMediator(IPanelView* view);
};

}  // namespace game
