/*
 * Registers the piggy bank host under the same string its TypeName() returns.
 */
#include "core/ui/panels/rewards/piggy_bank_view_host.h"

#include "engine/core/component_registry.h"

namespace game {

void RegisterPiggyBankViewHost() {
    engine::ComponentRegistry::Instance().Register<PiggyBankViewHost>("PiggyBankViewHost");
}

}  // namespace game
