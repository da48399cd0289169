/*
 * Turns a level's object tree into a navigation mesh: it walks the active objects depth first,
 * adds the mesh of each one with a solid collider, and passes the triangles with fixed settings to
 * the engine's builder.
 */
#include "battle/scene/level_nav.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {

// A solid collider: triggers are no walls.
bool HasSolidCollider(const engine::GameObject& go) {
    for (const engine::Collider* c : go.GetComponents<engine::Collider>()) {
        if (c->IsEnabled() && !c->IsTrigger()) return true;
    }
    return false;
}

void Gather(engine::GameObject& go, engine::NavGeometry& geometry, std::vector<glm::vec3>& scratch) {
    // Ends the whole branch, since children of an inactive object are inactive too.
    if (!go.ActiveInHierarchy()) return;
    if (HasSolidCollider(go)) {
        const engine::MeshRenderer* renderer = go.GetComponent<engine::MeshRenderer>();
        if (renderer != nullptr && renderer->mesh != nullptr) {
            // One buffer serves the whole walk. It is emptied for each mesh because the indices
            // count from that mesh's first vertex.
            scratch.clear();
            for (const engine::Vertex& v : renderer->mesh->Vertices()) scratch.push_back(v.position);
            // The layer is read per object and not inherited: a crate parented to a floor still
            // blocks unless it is on the floor layer itself.
            const engine::NavSurface surface =
                go.Layer() == kFloorLandLayer ? engine::NavSurface::Walkable : engine::NavSurface::Blocking;
            geometry.AddMesh(go.GetTransform().LocalToWorldMatrix(), scratch, renderer->mesh->Indices(),
                             surface);
        }
    }
    // Children are visited even when this object added nothing, so plain grouping objects work.
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        Gather(go.GetTransform().GetChild(i)->GetGameObject(), geometry, scratch);
}

}  // namespace

std::string LevelNavAssetPath(std::string_view sceneName) {
    return fmt::format("Assets.Pro_ca_ject.Scenes.Levels.{}.nav", sceneName);
}

engine::NavBuildSettings LevelNavBuildSettings() {
    // Measured in cells, the climb is 0.4 / 0.1 = 4 and the agent height 1.8 / 0.1 = 18; changing
    // the cell height changes both.
    return {.cellSize = 0.2f,
            .cellHeight = 0.1f,
            .agentRadius = 0.35f,
            .agentHeight = 1.8f,
            .agentMaxClimb = 0.4f};
}

engine::NavGeometry GatherLevelNavGeometry(const std::vector<engine::GameObject*>& roots) {
    engine::NavGeometry geometry;
    std::vector<glm::vec3> scratch;
    for (engine::GameObject* root : roots) {
        if (root != nullptr) Gather(*root, geometry, scratch);
    }
    return geometry;
}

std::vector<std::uint8_t> BakeLevelNavMesh(const std::vector<engine::GameObject*>& roots) {
    return engine::NavMeshBuilder::Build(GatherLevelNavGeometry(roots), LevelNavBuildSettings());
}

}  // namespace game
