#include "battle/scene/battle_scene_install.h"

#include <array>
#include <optional>
#include <string_view>

#include "battle/enemies/enemy_markers.h"
#include "battle/player/battle_camera_rig.h"
#include "battle/player/player_markers.h"
#include "battle/scene/cover_obstacle.h"
#include "battle/scene/scene_service.h"
#include "battle/scene/shadows/shadows.h"
#include "core/app/game_install.h"
#include "core/app/loading_command.h"
#include "engine/assets/template_reader.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/render.h"

namespace game {

namespace {

// The layers level scenes name. TODO: use the physics module's layer table (and its resolver) once it
// exists; these numbers are the same.
constexpr std::array<std::pair<std::string_view, int>, 18> kLayers{{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore RayCast", 2},
    {"Water", 4},
    {"UI", 5},
    {"Cartridge", 8},
    {"OBSystem", 9},
    {"FoeNpc", 10},
    {"FloorLand", 11},
    {"GrenadeBomb", 12},
    {"Ground", 13},
    {"FightGold", 14},
    {"MainUser", 15},
    {"FightWeaPon", 16},
    {"ShieldNpc", 17},
    {"PlayerArm", 18},
    {"NoHightShadow", 19},
    {"Ignore Raycast", 2},
}};

std::optional<int> LayerByName(std::string_view name) {
    for (const auto& [layerName, index] : kLayers) {
        if (layerName == name) return index;
    }
    return std::nullopt;
}

// Holds the place of a collider type the physics module will register: a scene that names one still loads
// cleanly, and the area scan finds the collider object by its type name.
// TODO: drop these once the physics module registers its colliders.
template <int N>
class PlaceholderCollider final : public engine::ComponentBase<PlaceholderCollider<N>, engine::Component> {
public:
    static constexpr std::array<const char*, 4> kNames{"BoxCollider", "SphereCollider", "CapsuleCollider",
                                                       "CylinderCollider"};
    [[nodiscard]] const char* TypeName() const override { return kNames[N]; }
};

template <int N>
void RegisterPlaceholder(engine::ComponentRegistry& registry) {
    const char* name = PlaceholderCollider<N>::kNames[N];
    if (registry.Find(name) == nullptr) registry.Register<PlaceholderCollider<N>>(name);
}

}  // namespace

void RegisterBattleSceneComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterNavComponents();
    RegisterShadowComponents();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    RegisterPlaceholder<0>(registry);
    RegisterPlaceholder<1>(registry);
    RegisterPlaceholder<2>(registry);
    RegisterPlaceholder<3>(registry);
    if (registry.Find("CoverObstacle") != nullptr) return;
    engine::SetLayerNameResolver(LayerByName);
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
