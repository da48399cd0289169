// battle/scene/scene_area_data.h: what the area scan finds in an opened level scene: the player's start and
// cover points, the enemies' points by position kind, the destructible cover in scan order, the shadow
// projector's transform and the scene's camera values.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/enemies/enemy_markers.h"
#include "battle/player/camera/battle_camera_rig.h"
#include "battle/player/player_markers.h"
#include "battle/scene/cover_obstacle.h"
#include "core/data/config_rows.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Obstacles keyed by their collider object's instance id as a decimal string, kept in scan order: the
// player's cover is judged against the first two, so the order is level data.
class ObstacleTable {
public:
    struct Entry {
        std::string id;
        engine::Handle<CoverObstacle> obstacle;
    };
    // False (and nothing added) when the id is taken: the first obstacle of an id wins.
    bool Add(std::string id, CoverObstacle& obstacle);
    // The obstacle under an id, or nullptr (unknown id, or the obstacle is gone).
    [[nodiscard]] CoverObstacle* Find(std::string_view id) const;
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
    [[nodiscard]] std::size_t Size() const { return entries_.size(); }
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    // The i-th obstacle in scan order, or nullptr.
    [[nodiscard]] CoverObstacle* At(std::size_t index) const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

struct SceneAreaData {
    engine::Handle<PlayerSpawnPoint> playerStartPoint;                // empty when the area has none
    std::vector<engine::Handle<PlayerCoverPoint>> playerCoverPoints;  // scan order
    engine::Handle<engine::Transform> sceneProjectorShadow;           // the "ProjectorShadow" object
    // A kind is present only when the area has at least one point of it.
    std::map<EnemyPositionKind, std::vector<engine::Handle<EnemyCoverPoint>>> enemyCoverPoints;
    std::map<EnemyPositionKind, std::vector<engine::Handle<EnemySpawnPoint>>> enemySpawnPoints;
    ObstacleTable obstacles;
    // The scene carrier's camera values, kept here until the battle camera takes them.
    std::optional<SceneCameraParams> cameraParams;
};

// The opened level scene: its name, the scene row it was opened with (resolved once) and its area.
class SceneData {
public:
    std::string sceneName;
    SceneAreaData area;
    SceneConfigRow sceneRow;
    bool hasRow = false;  // false until a level scene was opened

    // Replaces the area with a scan of areaObject. applyCamera (may be empty) receives the camera carrier's
    // values before the carrier object is destroyed.
    void Init(engine::GameObject& areaObject,
              const std::function<void(const SceneCameraParams&)>& applyCamera = {});
    void ScanPlayerPoints(engine::GameObject& areaObject);
    void ScanEnemyPoints(engine::GameObject& areaObject);
    void ScanObstacles(engine::GameObject& areaObject);
};

// The first object named name in the active scene, roots first, then depth first below them; nullptr if none.
[[nodiscard]] engine::GameObject* FindSceneObject(std::string_view name);

// The object of the first collider on go or below it (depth first); nullptr when there is none.
[[nodiscard]] engine::GameObject* FindColliderObject(engine::GameObject& go);

}  // namespace game
