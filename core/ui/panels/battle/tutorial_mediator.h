// core/ui/panels/battle/tutorial_mediator.h: the tutorial panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view TutorialInit = "GUIDANCE_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class TutorialMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "TutorialMediator";
    explicit TutorialMediator(IPanelView* view);
};

}  // namespace game
