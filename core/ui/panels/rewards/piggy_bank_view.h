// core/ui/panels/rewards/piggy_bank_view.h: the piggy bank panel ("PiggyBankView.ui_window_piggybankview", UI
// layer 90).
#pragma once

#include "core/ui/basic_panel_view.h"
#include "core/ui/panels/rewards/piggy_bank_mediator.h"
#include "core/ui/panels/rewards/piggy_bank_view_host.h"

namespace game {

class PiggyBankView final : public BasicPanelView<PiggyBankViewHost, PiggyBankMediator> {
public:
    static constexpr const char* kTypeName = "PiggyBankView";
    PiggyBankView();
};

}  // namespace game
