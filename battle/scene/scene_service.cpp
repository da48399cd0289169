/*
 * Takes a level from its configured scene id to a scanned area with a nav mesh, and then hands out
 * the enemies' cover and spawn points. Init has to fill the row tables first. LoadLevelScene picks
 * a row and loads the nav bundle and then the scene bundle; OnSceneBundleLoaded stores the path
 * and sends LoadScene. OnSceneLoaded, meant for when that scene is open, resolves the row again
 * and builds the area, which ends with LoadPlayer. The point queries read the current area, and
 * isOccupied on the points is the mark the free-point queries filter by.
 */
#include "battle/scene/scene_service.h"

#include "battle/scene/level_nav.h"

#include <fmt/format.h>

#include "core/app/loading_screen.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_config_service.h"
#include "core/framework/facade.h"
#include "core/notifications/app_notifications.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/nav/navigation.h"
#include "engine/time/time.h"

namespace game {

void SceneService::Init() {
    const ConfigLoader& config = ConfigLoader::Instance();
    Init(config.SceneRows(), config.ObstacleRows());
}

void SceneService::Init(const std::vector<SceneConfigRow>& sceneRows,
                        const std::vector<ObstacleConfigRow>& obstacleRows) {
    sceneRows_.clear();
    for (const SceneConfigRow& row : sceneRows) {
        if (!sceneRows_.emplace(row.SceneId, row).second) {
            engine::Log::Error("scene: Scene_cs_Config repeats scene id {}; its first row is kept",
                               row.SceneId);
        }
    }
    InitObstacleTable(obstacleRows);
}

void SceneService::InitObstacleTable(const std::vector<ObstacleConfigRow>& rows) {
    obstacleRows_.clear();
    // A repeated kind keeps its first row here too, but without a log entry.
    for (const ObstacleConfigRow& row : rows) obstacleRows_.emplace(row.ObstacleKind, row);
}

std::optional<ObstacleConfigRow> SceneService::GetObstacleConfig(int kind) const {
    const auto it = obstacleRows_.find(kind);
    if (it == obstacleRows_.end()) return std::nullopt;
    return it->second;
}

// Falls back from the wanted row to row 1 and then to the table's first row. With rows 1 and 5, id
// 7 gives row 1; with row 5 alone it gives row 5. Only an empty table gives nullopt.
std::optional<SceneConfigRow> SceneService::ResolveSceneRow(int sceneId) const {
    if (const auto it = sceneRows_.find(sceneId); it != sceneRows_.end()) return it->second;
    if (sceneRows_.empty()) return std::nullopt;
    if (const auto it = sceneRows_.find(1); it != sceneRows_.end()) {
        engine::Log::Warn("scene: no scene row {}; using scene row 1", sceneId);
        return it->second;
    }
    engine::Log::Warn("scene: neither scene row {} nor row 1 exists; using scene row {}", sceneId,
                      sceneRows_.begin()->first);
    return sceneRows_.begin()->second;
}

void SceneService::LoadLevelScene() {
    // A second request while the bundles are loading is dropped; OnSceneBundleLoaded clears the
    // flag, also after a failure.
    if (loading_) return;
    const int sceneId = LevelConfigService::Instance().GetLevelConfig().SceneId;
    const std::optional<SceneConfigRow> row = ResolveSceneRow(sceneId);
    if (!row) {
        engine::Log::Error("scene: the scene table is empty; no level scene can be loaded");
        return;
    }
    LoadSceneBundle(row->SceneName);
}

void SceneService::LoadSceneBundle(const std::string& sceneName) {
    loading_ = true;
    const std::string path = fmt::format(kScenePathFormat, sceneName);
    if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) screen->GetGameObject().SetActive(true);
    // The baked nav mesh first (kept as bytes: the scene switch may free its bundle), then the scene.
    navBytes_.clear();
    // The completions reach the service through Instance(), so a service reset by a test is never touched.
    AssetBundleManager::Instance().Load(LevelNavAssetPath(sceneName), [path](AssetBundleInfo* nav) {
        SceneService& self = Instance();
        if (nav != nullptr) {
            // A missing bundle or a main object of another type leaves navBytes_ empty; the scene
            // still loads and InstallNavMesh builds a mesh instead.
            if (auto bytes = std::dynamic_pointer_cast<engine::BytesAsset>(nav->MainObject()))
                self.navBytes_.assign(bytes->Bytes().begin(), bytes->Bytes().end());
        }
        // Started from inside the first completion, so navBytes_ is settled before the scene can
        // open and InstallNavMesh reads it.
        AssetBundleManager::Instance().Load(
            path, [](AssetBundleInfo* info) { Instance().OnSceneBundleLoaded(info); });
    });
}

// Tries the loaded bytes first, then a mesh built from the active scene's roots. It needs
// current_.sceneName and the level scene to be active, which is why BuildArea calls it and not the
// bundle completion.
void SceneService::InstallNavMesh() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return;
    engine::Navigation& nav = engine::Navigation::Of(*world);
    const std::string source = LevelNavAssetPath(current_.sceneName);
    if (!navBytes_.empty() && nav.LoadMesh(navBytes_, source)) return;
    engine::Log::Warn("scene: '{}' has no baked nav mesh; building one from the scene's colliders",
                      current_.sceneName);
    const std::vector<std::uint8_t> baked = BakeLevelNavMesh(world->Scenes().ActiveScene().Roots());
    if (baked.empty() || !nav.LoadMesh(baked, source)) {
        engine::Log::Error("scene: no nav mesh could be built for '{}'", current_.sceneName);
        // Keeps a mesh from an earlier level from staying in use.
        nav.ClearMesh();
    }
}

void SceneService::OnSceneBundleLoaded(AssetBundleInfo* info) {
    loading_ = false;
    const std::string scenePath = info != nullptr ? info->GetScenePath() : std::string();
    if (scenePath.empty()) {
        engine::Log::Error("scene: the level scene bundle could not be loaded or holds no scene");
        HideLoadingScreen(scenePath);
        return;
    }
    // The notification carries no path, so the path is stored before it is sent.
    GlobalState::SceneToLoad = scenePath;
    Facade::Instance().SendNotification(AppNotification::LoadScene);
}

void SceneService::OnSceneLoaded() {
    // Drops the previous scene's row and handles at once. If no row is found below, the area name
    // stays empty and BuildArea reports the failure.
    current_ = SceneData{};
    warnedKinds_.clear();
    const int sceneId = LevelConfigService::Instance().GetLevelConfig().SceneId;
    if (const std::optional<SceneConfigRow> row = ResolveSceneRow(sceneId)) {
        current_.sceneRow = *row;
        current_.sceneName = row->SceneName;
        current_.hasRow = true;
    } else {
        engine::Log::Error("scene: the scene table is empty; the opened scene has no row");
    }
    BuildArea();
}

bool SceneService::BuildArea() {
    const std::string& areaName = current_.sceneRow.AreaObjectName;
    engine::GameObject* areaObject = areaName.empty() ? nullptr : FindSceneObject(areaName);
    if (areaObject == nullptr) {
        engine::Log::Error("scene: the scene '{}' has no area object '{}'; the battle cannot start",
                           GetActiveSceneName(), areaName);
        HideLoadingScreen(GlobalState::SceneToLoad);
        return false;
    }
    warnedKinds_.clear();
    current_.Init(*areaObject, hooks_.applySceneCameraParams);
    InstallNavMesh();
    std::size_t enemyCovers = 0;
    for (const auto& [kind, points] : current_.area.enemyCoverPoints) enemyCovers += points.size();
    engine::Log::Info("scene: area of '{}' scanned: {} player covers, {} enemy covers, {} obstacles",
                      current_.sceneName, current_.area.playerCoverPoints.size(), enemyCovers,
                      current_.area.obstacles.Size());
    // Sent last, so its receivers find the area scanned and the nav mesh step done; a missing area
    // object returns before this.
    Facade::Instance().SendNotification(AppNotification::LoadPlayer);
    return true;
}

// Uses the opened scene's row or, before a level scene was opened, the row the configured level
// would resolve to. DayFlag 0 means dusk; no row at all means not dusk.
bool SceneService::IsDusk() const {
    if (current_.hasRow) return current_.sceneRow.DayFlag == 0;
    const std::optional<SceneConfigRow> row =
        ResolveSceneRow(LevelConfigService::Instance().GetLevelConfig().SceneId);
    return row.has_value() && row->DayFlag == 0;
}

void SceneService::HideLoadingScreen(const std::string& scenePath) {
    if (LoadingScreen* screen = GlobalState::LoadingScreen.Get()) screen->GetGameObject().SetActive(false);
    if (LoadingScreen::OnSceneLoadFailed()) LoadingScreen::OnSceneLoadFailed()(scenePath);
}

void SceneService::WarnMissingKind(EnemyPositionKind kind, const char* what) {
    // The insert succeeds once per kind and description, so a query repeated every frame logs one
    // warning until the area is rebuilt.
    if (warnedKinds_.emplace(static_cast<int>(kind), what).second) {
        engine::Log::Warn("scene: the area of '{}' has no enemy {} of position kind {}", current_.sceneName,
                          what, static_cast<int>(kind));
    }
}

// Collects the live points of a kind in scan order, skipping handles whose point is gone; an empty
// result also gives the warning.
std::vector<EnemyCoverPoint*> SceneService::CoverPoints(EnemyPositionKind kind) {
    std::vector<EnemyCoverPoint*> out;
    const auto it = current_.area.enemyCoverPoints.find(kind);
    if (it != current_.area.enemyCoverPoints.end()) {
        for (const auto& handle : it->second) {
            if (EnemyCoverPoint* point = handle.Get()) out.push_back(point);
        }
    }
    if (out.empty()) WarnMissingKind(kind, "cover points");
    return out;
}

// Dead handles are dropped before the draw, so the random index runs over live points and nullptr
// means that none is left.
EnemySpawnPoint* SceneService::GetRandomSpawnPoint(EnemyPositionKind kind) {
    std::vector<EnemySpawnPoint*> points;
    const auto it = current_.area.enemySpawnPoints.find(kind);
    if (it != current_.area.enemySpawnPoints.end()) {
        for (const auto& handle : it->second) {
            if (EnemySpawnPoint* point = handle.Get()) points.push_back(point);
        }
    }
    if (points.empty()) {
        WarnMissingKind(kind, "spawn points");
        return nullptr;
    }
    return points[static_cast<std::size_t>(engine::Rng().Range(0, static_cast<int>(points.size())))];
}

bool SceneService::HasFreeHidePoint(EnemyPositionKind kind) {
    for (EnemyCoverPoint* point : CoverPoints(kind)) {
        if (!point->isOccupied) return true;
    }
    return false;
}

namespace {

std::vector<EnemyCoverPoint*> FreeOnly(std::vector<EnemyCoverPoint*> points) {
    std::erase_if(points, [](const EnemyCoverPoint* p) { return p->isOccupied; });
    return points;
}

// Compares straight-line distance, not path length. On a tie the earlier point stays, because the
// test is a strict less-than; an empty list gives nullptr.
EnemyCoverPoint* Nearest(const glm::vec3& position, const std::vector<EnemyCoverPoint*>& points) {
    EnemyCoverPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (EnemyCoverPoint* point : points) {
        const float d = glm::distance(point->GetTransform().Position(), position);
        if (best == nullptr || d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

// Leaves the point unmarked: unless the caller sets isOccupied, a later call may return the same
// point.
EnemyCoverPoint* SceneService::GetRandomFreeHidePoint(EnemyPositionKind kind) {
    const std::vector<EnemyCoverPoint*> free = FreeOnly(CoverPoints(kind));
    if (free.empty()) return nullptr;
    return free[static_cast<std::size_t>(engine::Rng().Range(0, static_cast<int>(free.size())))];
}

// Only looks, like the random pick; GetNearestFreeHidePoint is the one that occupies what it
// returns.
EnemyCoverPoint* SceneService::GetNearestFreeHidePointToEnemy(EnemyPositionKind kind,
                                                              const glm::vec3& position) {
    return Nearest(position, FreeOnly(CoverPoints(kind)));
}

// Reserves its result through PickNearest, so the next call gives another point until the mark is
// cleared.
EnemyCoverPoint* SceneService::GetNearestFreeHidePoint(EnemyPositionKind kind, const glm::vec3& position) {
    const std::vector<EnemyCoverPoint*> free = FreeOnly(CoverPoints(kind));
    if (free.empty()) return nullptr;
    return PickNearest(position, free);
}

EnemyCoverPoint* SceneService::GetNearestPatrolHidePoint(EnemyPositionKind kind, const glm::vec3& position) {
    // Filters by the patrol flag only: an occupied point can be offered (and is marked again).
    std::vector<EnemyCoverPoint*> points = CoverPoints(kind);
    std::erase_if(points, [](const EnemyCoverPoint* p) { return p->isPatrolTaken; });
    if (points.empty()) return nullptr;
    return PickNearest(position, points);
}

// The index counts live points in scan order, occupied or not. With three live points, 0 to 2 are
// valid and 3 gives nullptr; if one is gone, those after it move down by one.
EnemyCoverPoint* SceneService::GetTutorialHidePoint(EnemyPositionKind kind, int index) {
    const std::vector<EnemyCoverPoint*> points = CoverPoints(kind);
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<std::size_t>(index)];
}

EnemyCoverPoint* SceneService::PickNearest(const glm::vec3& position,
                                           const std::vector<EnemyCoverPoint*>& points) {
    EnemyCoverPoint* chosen = Nearest(position, points);
    if (chosen != nullptr) chosen->isOccupied = true;
    return chosen;
}

// An unknown or destroyed obstacle is ignored. The damage is attack times the level's rate: attack
// 40 at a rate of 2 passes 80 to TakeDamage.
void SceneService::HitObstacle(std::string_view id, int attack) {
    const LevelConfigRow level = LevelConfigService::Instance().GetLevelConfig();
    CoverObstacle* obstacle = current_.area.obstacles.Find(id);
    if (obstacle == nullptr) return;
    obstacle->TakeDamage(static_cast<float>(attack) * static_cast<float>(level.AttackToObstacleRate));
}

// "a.b.c" gives "c"; a name without a dot comes back whole, and one ending in a dot gives an empty
// string.
std::string SceneService::GetLastNamePart(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

std::string SceneService::GetActiveSceneName() {
    engine::World* world = engine::World::Current();
    // A scene loaded by its bundle path carries the path as its name; the name is its last part.
    return world != nullptr ? engine::SceneNameFromPath(world->Scenes().ActiveScene().Name()) : std::string();
}

}  // namespace game
