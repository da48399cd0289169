// tests/support/major_scene_fixture.h: the base of the panel and overlay fixtures: a world, the "Major"
// scene's UI, the panel service over bundles packed from content/ by the real bundle builder, and frames
// stepped in the runtime's order.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/assets/asset_bundle_manager.h"
#include "core/framework/facade.h"
#include "core/ui/panel_service.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"
#include "tools/bundle_builder/builder.h"

namespace testing_support {

// Packs content/Scenes and the given folders of content/Prefabs into dir/out; true when the build is ok.
inline bool PackContentBundles(const TempDir& dir, std::initializer_list<const char*> prefabFolders) {
    namespace fs = std::filesystem;
    const fs::path src = SourceDir() / "content";
    const fs::path content = dir.Path() / "content";
    std::error_code ec;
    fs::create_directories(content / "Prefabs", ec);
    for (const char* folder : prefabFolders)
        fs::copy(src / "Prefabs" / folder, content / "Prefabs" / folder, fs::copy_options::recursive, ec);
    fs::copy(src / "Scenes", content / "Scenes", fs::copy_options::recursive, ec);
    return tools::BuildBundles({.contentDir = content, .outDir = dir.Path() / "out"}).ok;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    std::string text;
    if (f == nullptr) return text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

class MajorSceneFixture : public ::testing::Test {
protected:
    ~MajorSceneFixture() override {
        game::PanelService::ResetForTests();
        game::Facade::ResetForTests();
        bundles.RemoveAll();
    }

    // Builds the "Major" scene's roots; its components must be registered first.
    void BuildMajorScene() {
        const std::string text = ReadFile(SourceDir() / "content/Scenes/Major.scene");
        std::shared_ptr<engine::SceneAsset> scene = engine::SceneAsset::Parse("Major", text);
        ASSERT_NE(scene, nullptr);
        engine::BuildSceneRoots(*scene, world.Scenes().ActiveScene());
    }

    // Reads bundles from a packed folder and starts the panel service over them.
    void OpenPanels(const std::filesystem::path& folder) {
        bundles.SetClock([this] { return world.Time().timeSeconds; });
        bundles.SetBundleDirectory(folder);
        bundles.PathResolver().SetPersistentDataPath(folder / "data");
        bundles.Init(ReadFile(folder / "dep.all"), nullptr);
        game::PanelService::Instance().SetBundleManager(bundles);
        game::PanelService::Instance().Init();
    }

    // One frame in the runtime's order, with the bundle reads finished by the next frame.
    void Frame(float seconds = 1.0f / 60.0f) {
        world.BeginFrame(seconds);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        engine::Tweens().Tick(world.Time());
        world.RunLateUpdate();
        engine::Ui().Refresh();
        bundles.Tick();
        bundles.WaitForPendingReads();
        world.EndFrame();
    }
    // Runs frames of the given step until the clock has moved by seconds.
    void Run(double seconds, float step = 1.0f / 60.0f) {
        const double end = world.Time().unscaledTimeSeconds + seconds - 1e-6;
        while (world.Time().unscaledTimeSeconds < end) Frame(step);
    }

    engine::World world;
    game::AssetBundleManager bundles;
};

}  // namespace testing_support
