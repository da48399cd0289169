// battle/scene/battle_scene_install.h: puts the level-scene service into the game: registers the components
// level scenes carry, installs the loading command's scene step and initialises the service's tables once
// the main scene (and with it the tables) is up.
//   auto tokens = game::InstallBattleScene(runtime.GetWorld());  // keep them while the game runs
#pragma once

#include <memory>
#include <vector>

namespace engine {
class World;
}

namespace game {

// Registers PlayerSpawnPoint, PlayerCoverPoint, BattleCameraRig, EnemySpawnPoint, EnemyCoverPoint and
// CoverObstacle, and the engine modules' components level scenes carry (render, physics with its layer
// names, navigation, shadows). Idempotent.
void RegisterBattleSceneComponents();

// Registration, LoadingCommand::Steps().sceneLoaded = SceneService.OnSceneLoaded, and SceneService.Init
// after the main scene has loaded. The returned tokens end the subscription.
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallBattleScene(engine::World& world);

}  // namespace game
