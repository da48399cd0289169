// app/level_preview.h: `--level N` and `--show-markers`: after the first load the app opens a level's scene
// the way a battle start will, and films it from where the battle camera will stand.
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

// Installs the preview into the runtime; keep the tokens while it runs.
// Starts the level the map selected: what the start button and a node tap run once GameStart went out.
void StartSelectedLevel();

[[nodiscard]] std::vector<std::shared_ptr<void>> InstallLevelPreview(engine::Runtime& runtime,
                                                                     const LevelPreviewOptions& options);

// Camera 1.3 m above the player spawn and 2 m behind it, facing the spawn's yaw. nullptr without a spawn.
engine::GameObject* CreatePreviewCamera(const game::SceneAreaData& area);
// Small coloured posts on every marker: player cyan, enemy ground orange, upper level yellow, boss magenta.
void CreateMarkerPosts(const game::SceneAreaData& area);

}  // namespace app
