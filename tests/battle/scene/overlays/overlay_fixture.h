// tests/battle/scene/overlays/overlay_fixture.h: the "Major" scene's UI and the panel service over bundles
// packed from content/ (the UI and the overlay templates), a battle camera at the origin looking along +Z,
// enemy look-ups through a table of dummy anchors, and a stepped frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "battle/random/battle_random.h"
#include "battle/scene/overlays/overlays.h"
#include "core/assets/asset_bundle_info.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/framework/facade.h"
#include "core/ui/panel_service.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"
#include "tools/bundle_builder/builder.h"

namespace game::testing_overlays {

namespace fs = std::filesystem;

inline const fs::path& PackedBundles() {
    static testing_support::TempDir dir;
    static const bool built = [] {
        const fs::path src = testing_support::SourceDir() / "content";
        const fs::path content = dir.Path() / "content";
        std::error_code ec;
        fs::create_directories(content / "Prefabs", ec);
        for (const char* folder : {"UI", "HurtTip", "FollowPoint", "ShowHp"})
            fs::copy(src / "Prefabs" / folder, content / "Prefabs" / folder, fs::copy_options::recursive, ec);
        fs::copy(src / "Scenes", content / "Scenes", fs::copy_options::recursive, ec);
        return tools::BuildBundles({.contentDir = content, .outDir = dir.Path() / "out"}).ok;
    }();
    EXPECT_TRUE(built);
    static const fs::path out = dir.Path() / "out";
    return out;
}

inline std::string ReadText(const fs::path& path) {
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    std::string text;
    if (f == nullptr) return text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

// Half the view's width at depth 10 for the fixture camera (60 degrees vertical, 540 x 960).
inline float HalfWidthAt10() {
    return 10.0f * std::tan(glm::radians(30.0f)) * (540.0f / 960.0f);
}

class OverlayFixture : public ::testing::Test {
protected:
    OverlayFixture() {
        engine::Ui().SetScreen({540.0f, 960.0f});
        engine::RegisterRenderComponents();
        RegisterOverlayComponents();
        const std::string text = ReadText(testing_support::SourceDir() / "content/Scenes/Major.scene");
        std::shared_ptr<engine::SceneAsset> scene = engine::SceneAsset::Parse("Major", text);
        EXPECT_NE(scene, nullptr);
        if (scene) engine::BuildSceneRoots(*scene, world.Scenes().ActiveScene());
        const fs::path& folder = PackedBundles();
        bundles.SetClock([this] { return world.Time().timeSeconds; });
        bundles.SetBundleDirectory(folder);
        bundles.PathResolver().SetPersistentDataPath(folder / "data");
        bundles.Init(ReadText(folder / "dep.all"), nullptr);
        PanelService::Instance().SetBundleManager(bundles);
        PanelService::Instance().Init();
        BattleRandom::Instance().Reseed(7, 1);
        OverlayHooks::SetUnitTransformLookup([this](std::string_view id) -> engine::Transform* {
            const auto it = enemies.find(std::string(id));
            return it != enemies.end() ? it->second.Get() : nullptr;
        });
        engine::GameObject& cam = engine::GameObject::Create("BattleCamera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->depth = 0.0f;
        Frame();
    }
    ~OverlayFixture() override {
        OverlayHooks::SetUnitTransformLookup({});
        OverlayHooks::SetUnitDeadCheck({});
        BattleOverlayService::ResetForTests();
        DamageDirectionService::ResetForTests();
        OffscreenIndicatorService::ResetForTests();
        PanelService::ResetForTests();
        Facade::ResetForTests();
        bundles.RemoveAll();
    }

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
    // Frames of 1/60 s until the clock has moved by seconds.
    void Run(double seconds) {
        const double end = world.Time().unscaledTimeSeconds + seconds - 1e-6;
        while (world.Time().unscaledTimeSeconds < end) Frame();
    }

    // A fresh inactive instance of a template under content/Prefabs (e.g. "ShowHp.DisPlayTxt_Hp").
    engine::GameObject* Load(const std::string& name) {
        engine::GameObject* got = nullptr;
        bool done = false;
        PanelService::Instance().LoadTemplate("Assets.Pro_ca_ject.Prefabs." + name + ".prefab",
                                              [&](engine::GameObject* instance) {
                                                  got = instance;
                                                  done = true;
                                              });
        for (int i = 0; i < 20 && !done; ++i) Frame();
        EXPECT_NE(got, nullptr) << name;
        return got;
    }

    // An anchor at a world point; registered as an enemy under its unit id.
    engine::Transform& Anchor(const glm::vec3& at, const char* name = "Anchor") {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        enemies[OverlayHooks::UnitIdOf(go)] = &go.GetTransform();
        return go.GetTransform();
    }
    // The canvas point of a world point through the fixture camera (main canvas units).
    glm::vec2 CanvasOf(const glm::vec3& at) const {
        const glm::vec3 s = camera->WorldToScreenPoint(at);
        return PanelService::Instance().ScreenToCanvasPoint({s.x, s.y});
    }

    engine::World world;
    AssetBundleManager bundles;
    engine::Camera* camera = nullptr;
    std::map<std::string, engine::Handle<engine::Transform>> enemies;
};

}  // namespace game::testing_overlays
