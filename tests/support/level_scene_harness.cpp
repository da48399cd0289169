/*
 * Brings up a headless runtime with the battle components, three config tables and the bundle
 * manager, then opens levels in it by stepping frames. Loading is asynchronous: Step finishes
 * pending bundle reads and runs a frame, whose Tick hook advances the bundle manager. OpenLevel
 * repeats this until GlobalState::SceneToLoad is filled, then switches scene. The config, scene
 * and bundle services are process-wide singletons, so their state outlives one harness.
 */
#include "tests/support/level_scene_harness.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/scene/battle_scene_install.h"
#include "battle/scene/scene_service.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/data/config_loader.h"
#include "core/data/global_state.h"
#include "core/data/level_progress_service.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"

namespace testing_support {

namespace {

std::string ReadContent(const std::string& relative) {
    std::ifstream in(std::filesystem::path(BULWARK_SOURCE_DIR) / "content" / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

LevelSceneHarness::LevelSceneHarness()
    : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true})) {
    game::RegisterBattleSceneComponents();
    game::ConfigLoader& config = game::ConfigLoader::Instance();
    for (const char* table : {"Scene_cs_Config", "Obs_cs_Config", "Level_cs_Config"})
        config.ParseTable(table, ReadContent(std::string("GameJson/") + table + ".json"));
    game::SceneService::Instance().Init();
    // Added before the bundle setup below, whose wait loop relies on frames ticking the manager.
    // The returned handle is kept in hooks_ for the harness's lifetime.
    hooks_.push_back(
        runtime_->AddHook(engine::FramePhase::Tick, [] { game::AssetBundleManager::Instance().Tick(); }));
    engine::InstallBundleSceneSource(World());
    game::AssetBundleManager& bundles = game::AssetBundleManager::Instance();
    // A later harness in the same process finds the manager initialized and reuses it.
    if (!bundles.IsInitialized()) {
        bundles.SetBundleDirectory(BULWARK_BUNDLE_DIR);
        bool ready = false;
        bundles.Init([&ready] { ready = true; });
        for (int i = 0; i < 20 && !ready; ++i) Step();
    }
}

LevelSceneHarness::~LevelSceneHarness() {
    // Destroys the objects while the runtime and its hooks are still alive; the members are
    // released after this body.
    World().DestroyAllObjects();
}

void LevelSceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Waiting first means the frame finds its reads finished, so frame limits don't depend on
        // disk speed.
        game::AssetBundleManager::Instance().WaitForPendingReads();
        runtime_->Step();
    }
}

bool LevelSceneHarness::OpenLevel(int level) {
    game::LevelProgressService::Instance().SelectLevel(level);
    // A non-empty name is the signal that loading is done, so one left from an earlier level would
    // end the wait at once.
    game::GlobalState::SceneToLoad.clear();
    game::SceneService::Instance().LoadLevelScene();
    for (int i = 0; i < 30 && game::GlobalState::SceneToLoad.empty(); ++i) Step();
    if (game::GlobalState::SceneToLoad.empty()) return false;
    // The loading screen's scene switch, done at once.
    if (!World().Scenes().LoadScene(game::GlobalState::SceneToLoad)) return false;
    game::SceneService::Instance().OnSceneLoaded();
    Step(2);  // the cover obstacles start
    return true;
}

}  // namespace testing_support
