// core/ui/panels/menu/sign_in_mediator.h: the daily sign-in panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view SignInInit = "SIGN_IN_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class SignInMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "SignInMediator";
    explicit SignInMediator(IPanelView* view);
};

}  // namespace game
