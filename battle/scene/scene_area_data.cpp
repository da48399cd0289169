/*
 * Scans an opened level scene below its area object and keeps handles to the markers and cover it
 * finds. SceneData::Init starts from an empty area, hands over and removes the camera carrier,
 * then runs the three Scan methods, which add to the area. ObstacleTable pairs a vector in scan
 * order with an index from id to position, so cover can be reached both by id and by order.
 */
#include "battle/scene/scene_area_data.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

bool ObstacleTable::Add(std::string id, CoverObstacle& obstacle) {
    if (index_.contains(id)) return false;
    // The index stores the position the entry is about to take, so this comes before push_back; id
    // is copied here and moved only afterwards. Entries are never removed, which keeps the stored
    // positions valid.
    index_.emplace(id, entries_.size());
    entries_.push_back({std::move(id), engine::Handle<CoverObstacle>(&obstacle)});
    return true;
}

CoverObstacle* ObstacleTable::Find(std::string_view id) const {
    const auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : entries_[it->second].obstacle.Get();
}

CoverObstacle* ObstacleTable::At(std::size_t index) const {
    return index < entries_.size() ? entries_[index].obstacle.Get() : nullptr;
}

namespace {

// Checks each child before its descendants and before the next sibling; t itself is not checked.
engine::GameObject* FindBelow(engine::Transform& t, std::string_view name) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
        if (engine::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* FindSceneObject(std::string_view name) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    const std::vector<engine::GameObject*> roots = world->Scenes().ActiveScene().Roots();
    for (engine::GameObject* root : roots) {
        if (root->Name() == name) return root;
    }
    // Reached only when no root matched: a root called name wins over a deeper object of that name
    // under an earlier root.
    for (engine::GameObject* root : roots) {
        if (engine::GameObject* found = FindBelow(root->GetTransform(), name)) return found;
    }
    return nullptr;
}

engine::GameObject* FindColliderObject(engine::GameObject& go) {
    if (go.GetComponent<engine::Collider>() != nullptr) return &go;
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i) {
        if (engine::GameObject* found = FindColliderObject(go.GetTransform().GetChild(i)->GetGameObject()))
            return found;
    }
    return nullptr;
}

void SceneData::Init(engine::GameObject& areaObject,
                     const std::function<void(const SceneCameraParams&)>& applyCamera) {
    area = SceneAreaData{};
    if (engine::GameObject* shadow = FindSceneObject("ProjectorShadow"))
        area.sceneProjectorShadow = engine::Handle<engine::Transform>(&shadow->GetTransform());
    if (BattleCameraRig* rig = areaObject.GetComponentInChildren<BattleCameraRig>()) {
        // Copied before the carrier is destroyed below, so the values outlast the rig.
        area.cameraParams = rig->params;
        if (applyCamera) applyCamera(rig->params);
        // A carrier on the area object itself loses only the component: the area stays.
        if (&rig->GetGameObject() == &areaObject) {
            engine::Destroy(rig);
        } else {
            engine::Destroy(&rig->GetGameObject());
        }
    }
    ScanPlayerPoints(areaObject);
    ScanEnemyPoints(areaObject);
    ScanObstacles(areaObject);
}

void SceneData::ScanPlayerPoints(engine::GameObject& areaObject) {
    if (PlayerSpawnPoint* spawn = areaObject.GetComponentInChildren<PlayerSpawnPoint>())
        area.playerStartPoint = engine::Handle<PlayerSpawnPoint>(spawn);
    for (PlayerCoverPoint* point : areaObject.GetComponentsInChildren<PlayerCoverPoint>())
        area.playerCoverPoints.emplace_back(point);
}

void SceneData::ScanEnemyPoints(engine::GameObject& areaObject) {
    // operator[] creates the list for a kind on its first point, so a kind without points has no
    // entry in the map.
    for (EnemySpawnPoint* point : areaObject.GetComponentsInChildren<EnemySpawnPoint>())
        area.enemySpawnPoints[point->positionKind].emplace_back(point);
    for (EnemyCoverPoint* point : areaObject.GetComponentsInChildren<EnemyCoverPoint>())
        area.enemyCoverPoints[point->positionKind].emplace_back(point);
}

void SceneData::ScanObstacles(engine::GameObject& areaObject) {
    for (CoverObstacle* obstacle : areaObject.GetComponentsInChildren<CoverObstacle>()) {
        engine::MeshRenderer* renderer = obstacle->meshRenderer.Get();
        // The search for the collider starts at the object that carries the mesh, or at the
        // obstacle itself when no renderer is set.
        engine::GameObject& meshObject =
            renderer != nullptr ? renderer->GetGameObject() : obstacle->GetGameObject();
        engine::GameObject* colliderObject = FindColliderObject(meshObject);
        if (colliderObject == nullptr) {
            engine::Log::Warn("scene: the cover obstacle '{}' has no collider; keyed by its mesh object",
                              obstacle->GetGameObject().Name());
            colliderObject = &meshObject;
        }
        // The key is the instance id of the collider's object, not of the obstacle: a collider
        // object with id 512 is stored as "512".
        if (!area.obstacles.Add(std::to_string(colliderObject->GetInstanceID()), *obstacle)) {
            engine::Log::Warn("scene: the cover obstacle '{}' shares its collider with another; skipped",
                              obstacle->GetGameObject().Name());
        }
    }
}

}  // namespace game
