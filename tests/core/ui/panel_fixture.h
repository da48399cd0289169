// tests/core/ui/panel_fixture.h: a world with the "Major" scene's UI, the panel service over real bundles
// packed from content/ (the UI templates), and a stepped frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_manager.h"
#include "core/framework/facade.h"
#include "core/ui/panel_service.h"
#include "core/ui/ui_extensions.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"
#include "tools/bundle_builder/builder.h"

namespace game::testing_ui {

namespace fs = std::filesystem;

// The UI templates and scenes of content/, packed once per test binary by the real bundle builder.
inline const fs::path& PackedUiBundles() {
    static testing_support::TempDir dir;
    static const bool built = [] {
        const fs::path src = testing_support::SourceDir() / "content";
        const fs::path content = dir.Path() / "content";
        std::error_code ec;
        fs::create_directories(content / "Prefabs", ec);
        fs::copy(src / "Prefabs" / "UI", content / "Prefabs" / "UI", fs::copy_options::recursive, ec);
        fs::copy(src / "Scenes", content / "Scenes", fs::copy_options::recursive, ec);
        const tools::BuildResult result =
            tools::BuildBundles({.contentDir = content, .outDir = dir.Path() / "out"});
        return result.ok;
    }();
    EXPECT_TRUE(built);
    static const fs::path out = dir.Path() / "out";
    return out;
}

inline std::string ReadFile(const fs::path& path) {
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    std::string text;
    if (f == nullptr) return text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

class PanelFixture : public ::testing::Test {
protected:
    explicit PanelFixture(glm::vec2 screen = {540.0f, 960.0f},
                          std::optional<engine::UiRect> safeArea = std::nullopt) {
        engine::Ui().SetScreen(screen, safeArea);
        LoadMajorScene();
        const fs::path& folder = PackedUiBundles();
        bundles.SetClock([this] { return world.Time().timeSeconds; });
        bundles.SetBundleDirectory(folder);
        bundles.PathResolver().SetPersistentDataPath(folder / "data");
        bundles.Init(ReadFile(folder / "dep.all"), nullptr);
        UiExtensions::SetClickSoundPlayer([this](std::string_view clip) { sounds.emplace_back(clip); });
        service = &PanelService::Instance();
        service->SetBundleManager(bundles);
        service->Init();
    }
    ~PanelFixture() override {
        PanelService::ResetForTests();
        Facade::ResetForTests();
        UiExtensions::SetClickSoundPlayer({});
        bundles.RemoveAll();
    }

    void LoadMajorScene() {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        const std::string text = ReadFile(testing_support::SourceDir() / "content/Scenes/Major.scene");
        std::shared_ptr<engine::SceneAsset> scene = engine::SceneAsset::Parse("Major", text);
        ASSERT_NE(scene, nullptr);
        engine::BuildSceneRoots(*scene, world.Scenes().ActiveScene());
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
    void Frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Runs frames of the given step until the scaled clock has moved by seconds.
    void Run(double seconds, float step = 1.0f / 60.0f) {
        const double end = world.Time().unscaledTimeSeconds + seconds - 1e-6;
        while (world.Time().unscaledTimeSeconds < end) Frame(step);
    }
    // Taps the centre of an object's rectangle through the event system.
    static void Tap(engine::GameObject& go) {
        engine::Ui().Refresh();
        const auto corners = engine::RectTransform::Require(go).WorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const glm::vec2 p = engine::RectUtil::WorldToScreen(go.GetTransform(), centre);
        engine::Events().Process({{0, engine::PointerPhase::Down, p}, {0, engine::PointerPhase::Up, p}});
    }

    engine::World world;
    AssetBundleManager bundles;
    PanelService* service = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace game::testing_ui
