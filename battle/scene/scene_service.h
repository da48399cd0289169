// battle/scene/scene_service.h: the level scenes: the scene and obstacle tables, loading a level's scene
// bundle, scanning the opened scene's area, the enemies' point queries and damage to cover.
//   SceneService::Instance().Init();            // once, after the configuration tables
//   SceneService::Instance().LoadLevelScene();  // a battle starts: bundle, scene switch, scan, LoadPlayer
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "battle/scene/scene_area_data.h"
#include "core/data/config_rows.h"
#include "core/framework/singleton.h"

namespace game {

class AssetBundleInfo;

// Calls into services that do not exist yet; each installs itself here when it lands. Empty ones are
// skipped with the behaviour their comment gives.
struct SceneServiceHooks {
    // The battle camera copies the scene carrier's values (until set: the area keeps them).
    std::function<void(const SceneCameraParams&)> applySceneCameraParams;
    // The battle effects' action of an effect id (5, 6, 7: the crushed cover); empty: no crush effect.
    std::function<std::shared_ptr<ICrushEffect>(int effectId)> effectAction;
    // The cover-HP bonus of the player's shield attribute; empty: 0.
    std::function<double()> shieldBonus;
};

class SceneService : public Singleton<SceneService> {
public:
    static constexpr const char* kScenePathFormat = "Assets.Pro_ca_ject.Scenes.Levels.{}.scene";

    // Tables from the configuration loader: scene rows by id (a repeated id is logged, the first row wins),
    // then the obstacle rows by kind.
    void Init();
    void Init(const std::vector<SceneConfigRow>& sceneRows,
              const std::vector<ObstacleConfigRow>& obstacleRows);
    void InitObstacleTable(const std::vector<ObstacleConfigRow>& rows);
    // The obstacle row of a kind, or nullopt.
    [[nodiscard]] std::optional<ObstacleConfigRow> GetObstacleConfig(int kind) const;

    // A battle starts: loads the selected level's scene bundle, unless a load is already running.
    void LoadLevelScene();
    void LoadSceneBundle(const std::string& sceneName);
    void OnSceneBundleLoaded(AssetBundleInfo* info);
    // The level scene is open (the loading command calls it): new scene data with the resolved row, then
    // BuildArea.
    void OnSceneLoaded();
    // Scans the row's area object and sends LoadPlayer; a missing area is logged, sends nothing and hides
    // the loading screen. Returns whether the area was found.
    bool BuildArea();
    bool RebuildArea() { return BuildArea(); }

    [[nodiscard]] SceneAreaData& GetCurrentArea() { return current_.area; }
    [[nodiscard]] const SceneConfigRow& GetCurrentSceneConfig() const { return current_.sceneRow; }
    [[nodiscard]] const SceneData& CurrentScene() const { return current_; }
    // Whether the battle's scene row is a dusk scene (day flag 0).
    [[nodiscard]] bool IsDusk() const;
    [[nodiscard]] bool IsLoading() const { return loading_; }

    // Enemy points of a position kind. A kind the area lacks gives none (warned once per kind and area).
    [[nodiscard]] EnemySpawnPoint* GetRandomSpawnPoint(EnemyPositionKind kind);
    [[nodiscard]] bool HasFreeHidePoint(EnemyPositionKind kind);
    // A uniformly random free point; not marked.
    [[nodiscard]] EnemyCoverPoint* GetRandomFreeHidePoint(EnemyPositionKind kind);
    // The free point nearest to an enemy of that kind standing at position (earliest wins ties); not marked.
    // TODO: take the enemy unit itself once enemy units exist.
    [[nodiscard]] EnemyCoverPoint* GetNearestFreeHidePointToEnemy(EnemyPositionKind kind,
                                                                  const glm::vec3& position);
    // The nearest free point, marked occupied.
    EnemyCoverPoint* GetNearestFreeHidePoint(EnemyPositionKind kind, const glm::vec3& position);
    // The nearest point whose patrol-taken flag is clear (occupied or not), marked occupied.
    EnemyCoverPoint* GetNearestPatrolHidePoint(EnemyPositionKind kind, const glm::vec3& position);
    // The point at index of the kind's list, occupied or not; nullptr past the end.
    [[nodiscard]] EnemyCoverPoint* GetTutorialHidePoint(EnemyPositionKind kind, int index);
    // The first of the points nearest to position (a later one must be strictly nearer), marked occupied.
    static EnemyCoverPoint* PickNearest(const glm::vec3& position,
                                        const std::vector<EnemyCoverPoint*>& points);

    // Damage of an attack to the obstacle under id: attack x the level's cover-damage rate (as float). An id
    // that is not an obstacle of the area does nothing.
    void HitObstacle(std::string_view id, int attack);

    // "a.b.c" -> "c"; a name without "." is returned whole.
    [[nodiscard]] static std::string GetLastNamePart(std::string_view name);
    [[nodiscard]] static std::string GetActiveSceneName();
    // The scene row of a scene id, else of id 1, else the first row; nullopt for an empty table.
    [[nodiscard]] std::optional<SceneConfigRow> ResolveSceneRow(int sceneId) const;

    [[nodiscard]] SceneServiceHooks& Hooks() { return hooks_; }
    [[nodiscard]] const std::map<int, SceneConfigRow>& SceneRows() const { return sceneRows_; }

private:
    friend class Singleton<SceneService>;
    SceneService() = default;

    [[nodiscard]] std::vector<EnemyCoverPoint*> CoverPoints(EnemyPositionKind kind);
    void WarnMissingKind(EnemyPositionKind kind, const char* what);
    static void HideLoadingScreen(const std::string& scenePath);
    // The level's baked nav mesh becomes the world's; without one it is built from the scene, with a warning.
    void InstallNavMesh();

    bool loading_ = false;
    SceneData current_;
    std::vector<std::uint8_t> navBytes_;  // the baked nav mesh of the scene being loaded
    std::map<int, SceneConfigRow> sceneRows_;
    std::map<int, ObstacleConfigRow> obstacleRows_;
    std::set<std::pair<int, std::string>> warnedKinds_;  // per area: each missing kind warns once
    SceneServiceHooks hooks_;
};

}  // namespace game
