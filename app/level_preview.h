// app/level_preview.h: `--level N` and `--show-markers`: after the first load the app opens a level's scene
// the way a battle start will; a fixed preview camera films it until the battle camera takes over.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace game {
struct SceneAreaData;
}

namespace app {

struct LevelPreviewOptions {
    int level = 0;  // 0: no preview
    bool showMarkers = false;
};

// Installs the preview's player build and enemy load steps; keep the tokens while it runs. The level itself
// is started through the game flow (StartLevelAfterFirstLoad).

[[nodiscard]] std::vector<std::shared_ptr<void>> InstallLevelPreview(engine::Runtime& runtime,
                                                                     const LevelPreviewOptions& options);

// The battle camera takes over from the preview camera (made inactive) once its rig is in place; false
// (nothing changed) without a rig.
bool ShowBattleCamera(engine::GameObject* previewCamera);
// After the player build steps are installed: each build shows the battle camera (unless the preview
// camera is kept, for pictures taken from a fixed place).
[[nodiscard]] std::vector<std::shared_ptr<void>> InstallBattleCameraShow(bool keepPreviewCamera = false);

// Camera 1.3 m above the player spawn and 2 m behind it, facing the spawn's yaw. nullptr without a spawn.
engine::GameObject* CreatePreviewCamera(const game::SceneAreaData& area);
// Small coloured posts on every marker: player cyan, enemy ground orange, upper level yellow, boss magenta.
void CreateMarkerPosts(const game::SceneAreaData& area);

}  // namespace app
