// core/ui/panels/rewards/piggy_bank_view_host.h: the widgets of the piggy bank panel's template.
#pragma once

#include "core/ui/panel_view_host.h"

namespace game {

class PiggyBankViewHost final : public engine::ComponentBase<PiggyBankViewHost, PanelViewHost> {
public:
    [[nodiscard]] const char* TypeName() const override { return "PiggyBankViewHost"; }
};

}  // namespace game
