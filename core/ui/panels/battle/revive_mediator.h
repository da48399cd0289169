// core/ui/panels/battle/revive_mediator.h: the continue? panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view ReviveInit = "CONTINUE_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class ReviveMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "ReviveMediator";
    explicit ReviveMediator(IPanelView* view);
};

}  // namespace game
