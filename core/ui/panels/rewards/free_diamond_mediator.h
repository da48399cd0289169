// core/ui/panels/rewards/free_diamond_mediator.h: the free diamonds panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view FreeDiamondInit = "GETDIAMONDS_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class FreeDiamondMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "FreeDiamondMediator";
    explicit FreeDiamondMediator(IPanelView* view);
};

}  // namespace game
