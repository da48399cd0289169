// core/ui/panels/menu/sign_in_view.h: the daily sign-in panel ("SignInView.ui_window_signinview", UI layer
// 80).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/menu/sign_in_mediator.h"
#include "core/ui/panels/menu/sign_in_view_host.h"

namespace game {

class SignInView final : public BasicPanelView<SignInViewHost, SignInMediator> {
public:
    static constexpr const char* kTypeName = "SignInView";
    SignInView();
};

}  // namespace game
