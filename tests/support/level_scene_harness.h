// tests/support/level_scene_harness.h: opens a shipped level scene headless the way a battle start does:
// the level is selected, the scene service loads its bundle from the built bundle folder, the scene is
// switched to and the area is scanned. Tables come straight from content/GameJson.
#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/runtime.h"

namespace testing_support {

class LevelSceneHarness {
public:
    LevelSceneHarness();
    ~LevelSceneHarness();

    // False when the bundle never arrived or the scene did not load. The area is then the scan's result.
    bool OpenLevel(int level);
    void Step(int frames = 1);
    [[nodiscard]] engine::World& World() { return runtime_->GetWorld(); }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<std::shared_ptr<void>> hooks_;
};

}  // namespace testing_support
