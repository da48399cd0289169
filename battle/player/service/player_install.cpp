/*
 * Registers component types first, then installs the load, save and build hooks that lead to the
 * player service. The hooks look the service up when they run, so installing them does not touch
 * it.
 */
#include "battle/player/service/player_install.h"

#include "battle/player/data/gun_model.h"
#include "battle/player/service/player_service.h"
#include "battle/player/unit/player_unit.h"
#include "battle/player/visuals/shot_visuals.h"
#include "core/app/game_data_service.h"
#include "core/app/loading_command.h"
#include "engine/anim/animator.h"

namespace game {

std::vector<std::shared_ptr<void>> InstallPlayer() {
    engine::RegisterAnimComponents();
    RegisterPlayerUnitComponents();
    RegisterGunModelComponent();
    RegisterShotVisualComponents();
    GameDataService& data = GameDataService::Instance();
    data.SetLoadHook("PlayerService.LoadData", [] { PlayerService::Instance().LoadData(); });
    data.SetSaveHook("PlayerService.StoreData", [] { PlayerService::Instance().StoreData(); });
    LoadingCommand::Steps().buildPlayer = [] { PlayerService::Instance().BuildPlayer(); };
    std::vector<std::shared_ptr<void>> tokens;
    // A shared_ptr runs its deleter even for a null pointer, so releasing the last copy of this
    // token replaces the three hooks with empty functions.
    tokens.push_back(std::shared_ptr<void>(nullptr, [](void*) {
        GameDataService& d = GameDataService::Instance();
        d.SetLoadHook("PlayerService.LoadData", {});
        d.SetSaveHook("PlayerService.StoreData", {});
        LoadingCommand::Steps().buildPlayer = {};
    }));
    return tokens;
}

}  // namespace game
