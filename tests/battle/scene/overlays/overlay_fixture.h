// tests/battle/scene/overlays/overlay_fixture.h: the "Major" scene's UI and the panel service over bundles
// packed from content/ (the UI and the overlay templates), a battle camera at the origin looking along +Z,
// enemy look-ups through a table of dummy anchors, and a stepped frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "battle/random/battle_random.h"
#include "battle/scene/overlays/overlays.h"
#include "core/ui/panel_service.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "tests/support/major_scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace game::testing_overlays {

namespace fs = std::filesystem;

inline const fs::path& PackedBundles() {
    static testing_support::TempDir dir;
    static const bool built =
        testing_support::PackContentBundles(dir, {"UI", "HurtTip", "FollowPoint", "ShowHp"});
    EXPECT_TRUE(built);
    static const fs::path out = dir.Path() / "out";
    return out;
}

// Half the view's width at depth 10 for the fixture camera (60 degrees vertical, 540 x 960).
inline float HalfWidthAt10() {
    return 10.0f * std::tan(glm::radians(30.0f)) * (540.0f / 960.0f);
}

class OverlayFixture : public testing_support::MajorSceneFixture {
protected:
    OverlayFixture() {
        engine::Ui().SetScreen({540.0f, 960.0f});
        engine::RegisterRenderComponents();
        RegisterOverlayComponents();
        BuildMajorScene();
        OpenPanels(PackedBundles());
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

    engine::Camera* camera = nullptr;
    std::map<std::string, engine::Handle<engine::Transform>> enemies;
};

}  // namespace game::testing_overlays
