/*
 * Wires the flying rewards into the running game: command, components, stamina credit and save
 * hook at once, the icon pools only after the main scene has loaded.
 */
#include "battle/flow/currency/currency_install.h"

#include <utility>

#include "battle/flow/currency/currency_anim_command.h"
#include "battle/flow/currency/flying_pickup.h"
#include "battle/flow/currency/flying_pickup_service.h"
#include "core/app/game_data_service.h"
#include "core/ui/panel_service.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {

std::vector<std::shared_ptr<void>> InstallCurrencyAnimation(CurrencyInstallOptions options) {
    std::vector<std::shared_ptr<void>> tokens;
    BindCurrencyAnimCommand();
    RegisterFlyingPickupComponents();
    CurrencyHooks::SetStaminaCredit(std::move(options.creditStamina));
    GameDataService::Instance().SetSaveHook("CurrencyAnimCommand",
                                            [] { CurrencyAnimCommand::CreditPendingRewards(); });
    // Without a current world there is nothing to subscribe to: the returned list is empty and
    // this function arranges no pool registration.
    if (engine::World* world = engine::World::Current()) {
        tokens.push_back(
            world->Scenes().SubscribeLoaded([sent = false](const engine::SceneLoadedEvent& e) mutable {
                // The flag lives in the mutable lambda and is set before the timer starts, so
                // loading the scene again does not register the pools a second time.
                if (e.name != "Major" || sent) return;
                sent = true;
                // A frame later, once the bootstrap has built the panel service's layers.
                engine::Timers().Once(0.0f, [] { FlyingPickupService::Instance().RegisterPools(); });
            }));
    }
    return tokens;
}

}  // namespace game
