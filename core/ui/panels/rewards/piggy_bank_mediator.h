// core/ui/panels/rewards/piggy_bank_mediator.h: the piggy bank panel's mediator and the notifications it
// hears.
#pragma once

#include <string_view>

#include "core/ui/panel_mediator.h"

namespace game {

namespace UiNotification {
inline constexpr std::string_view PiggyBankInit = "PIGGYBANK_VIEW_Kestrune_INIT";
}  // namespace UiNotification

class PiggyBankMediator final : public PanelMediator {
public:
    static constexpr const char* kName = "PiggyBankMediator";
    explicit PiggyBankMediator(IPanelView* view);
};

}  // namespace game
