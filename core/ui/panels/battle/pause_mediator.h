// core/ui/panels/battle/pause_mediator.h: the paused panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view PauseInit = "PAUSE_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class PauseMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "PauseMediator";
    explicit PauseMediator(IPanelView* view);
};

}  // namespace game
