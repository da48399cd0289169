// battle/scene/level_nav.h: a level's navigation mesh: the triangles of its static colliders ("FloorLand"
// ones walkable, every other one blocking), the bake settings the levels share, and the asset that ships the
// baked mesh beside the scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_builder.h"

namespace game {

inline constexpr int kFloorLandLayer = 11;

// "Assets.Pro_ca_ject.Scenes.Levels.<scene>.nav": the baked mesh's asset (raw bytes).
[[nodiscard]] std::string LevelNavAssetPath(std::string_view sceneName);
// Agents the size of a soldier; cover points sit within reach of the mesh.
[[nodiscard]] engine::NavBuildSettings LevelNavBuildSettings();
// Every active object under the roots with a solid collider adds its mesh's triangles in world space (our
// levels give each collider the shape of its primitive mesh). TODO: a collider without a mesh adds nothing.
[[nodiscard]] engine::NavGeometry GatherLevelNavGeometry(const std::vector<engine::GameObject*>& roots);
// Gathers and bakes; empty (logged) when the level has nothing walkable.
[[nodiscard]] std::vector<std::uint8_t> BakeLevelNavMesh(const std::vector<engine::GameObject*>& roots);

}  // namespace game
