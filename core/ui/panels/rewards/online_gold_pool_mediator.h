// core/ui/panels/rewards/online_gold_pool_mediator.h: the gold pool panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view OnlineGoldPoolInit = "ONLINE_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class OnlineGoldPoolMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "OnlineGoldPoolMediator";
    explicit OnlineGoldPoolMediator(IPanelView* view);
};

}  // namespace game
