/*
 * Sets up the piggy bank mediator with PiggyBankInit as its single notification.
 */
#include "core/ui/panels/rewards/piggy_bank_mediator.h"

#include <string>

namespace game {

PiggyBankMediator::PiggyBankMediator(IPanelView* view)
    : PanelMediator(kName, view, {std::string(UiNotification::PiggyBankInit)}) {}

}  // namespace game
