// core/ui/panels/battle/result_view_host.h: the widgets of the result panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class ResultViewHost final : public engine::ComponentBase<ResultViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "ResultViewHost"; }
};

}  // namespace game
