// core/ui/panels/rewards/online_box_mediator.h: the reward box panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view OnlineBoxInit = "BOXREWAED_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class OnlineBoxMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "OnlineBoxMediator";
    explicit OnlineBoxMediator(IPanelView* view);
};

}  // namespace game
