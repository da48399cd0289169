#include "battle/scene/battle_scene_install.h"

#include "battle/enemies/enemy_markers.h"
#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/player_markers.h"
#include "battle/scene/cover_obstacle.h"
#include "battle/scene/scene_service.h"
#include "battle/scene/shadows/shadows.h"
#include "core/app/game_install.h"
#include "core/app/loading_command.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace game {

void RegisterBattleSceneComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterNavComponents();
    RegisterShadowComponents();
    engine::RegisterPhysicsComponents();  // the colliders, and the layer names scenes write
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("CoverObstacle") != nullptr) return;
    registry.Register<PlayerSpawnPoint>("PlayerSpawnPoint");
    registry.Register<PlayerCoverPoint>("PlayerCoverPoint");
    registry.Register<BattleCameraRig>("BattleCameraRig");
    registry.Register<EnemySpawnPoint>("EnemySpawnPoint");
    registry.Register<EnemyCoverPoint>("EnemyCoverPoint");
    registry.Register<CoverObstacle>("CoverObstacle");
}

std::vector<std::shared_ptr<void>> InstallBattleScene(engine::World& world) {
    RegisterBattleSceneComponents();
    LoadingCommand::Steps().sceneLoaded = [] { SceneService::Instance().OnSceneLoaded(); };
    std::vector<std::shared_ptr<void>> tokens;
    // The bootstrap of the main scene has loaded the tables by the time "Major" reports loaded.
    // TODO: move into the bootstrap's service order (after the pickups' pools) when the battle services
    // have a place there.
    tokens.push_back(
        world.Scenes().SubscribeLoaded([done = false](const engine::SceneLoadedEvent& e) mutable {
            if (done || e.name != "Major") return;
            done = true;
            SceneService::Instance().Init();
        }));
    return tokens;
}

}  // namespace game
