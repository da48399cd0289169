// core/ui/panels/menu/sign_in_view_host.h: the widgets of the daily sign-in panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class SignInViewHost final : public engine::ComponentBase<SignInViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "SignInViewHost"; }
};

}  // namespace game
