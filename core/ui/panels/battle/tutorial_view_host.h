// core/ui/panels/battle/tutorial_view_host.h: the widgets of the tutorial panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class TutorialViewHost final : public engine::ComponentBase<TutorialViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "TutorialViewHost"; }
};

}  // namespace game
