// core/ui/panels/battle/result_mediator.h: the result panel's mediator and the notifications it hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view ResultInit = "RESULT_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class ResultMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "ResultMediator";
    explicit ResultMediator(IPanelView* view);
};

}  // namespace game
