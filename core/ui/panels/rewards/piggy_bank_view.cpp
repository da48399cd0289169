/*
 * Gives BasicPanelView the piggy bank panel's fixed config: layer 90, no top anchor, and the
 * mediator named through PiggyBankMediator::kName.
 */
#include "core/ui/panels/rewards/piggy_bank_view.h"

namespace game {

PiggyBankView::PiggyBankView()
    : BasicPanelView({.typeName = kTypeName,
                      .mediatorName = PiggyBankMediator::kName,
                      .templatePath = "PiggyBankView.ui_window_piggybankview",
                      .layer = 90,
                      .anchorTop = false}) {}

}  // namespace game
