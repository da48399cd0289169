// core/ui/panels/battle/result_view.h: the result panel ("ResultView.ui_window_resultview", UI layer 100).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/battle/result_mediator.h"
#include "core/ui/panels/battle/result_view_host.h"

namespace game {

class ResultView final : public BasicPanelView<ResultViewHost, ResultMediator> {
public:
    static constexpr const char* kTypeName = "ResultView";
    ResultView();
};

}  // namespace game
