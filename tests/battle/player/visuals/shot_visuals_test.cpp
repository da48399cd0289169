#include <vector>

#include <gtest/gtest.h>

#include "core/framework/transform_util.h"
#include "engine/assets/asset.h"
#include "engine/assets/template_reader.h"
#include "tests/battle/player/visuals/visuals_fixture.h"

namespace game::testing {
namespace {

MuzzleFlash& LoadFlash(const char* name) {
    engine::GameObject* root = testing_support::ContentTemplates::Build(
        std::string("Assets.Pro_ca_ject.Prefabs.MuzzleFlash.") + name + ".prefab");
    EXPECT_NE(root, nullptr);
    root->SetActive(true);
    return *root->GetComponent<MuzzleFlash>();
}

// Triggered every 0.1 s with a duration of 0.4 s, the flash shows one unbroken 0.4 s run; the next starts at
// the first trigger after it ended.
TEST_F(VisualsTest, AFlashTriggeredFasterThanItsDurationIsOneUnbrokenFlash) {
    for (const char* name : {"MuzzleFlash_Rifle", "MuzzleFlash_Sniper"}) {
        SCOPED_TRACE(name);
        MuzzleFlash& flash = LoadFlash(name);
        ASSERT_NE(flash.FlashObject(), nullptr);
        EXPECT_FALSE(flash.FlashObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(flash.duration, 0.4f);
        std::vector<std::pair<int, int>> runs;  // [first frame shown, last frame shown]
        for (int frame = 0; frame < 60; ++frame) {
            if (frame % 6 == 0) flash.Trigger();  // every 0.1 s at 60 frames a second
            Frame();
            if (!flash.FlashObject()->ActiveSelf()) continue;
            if (runs.empty() || runs.back().second != frame - 1) runs.push_back({frame, frame});
            runs.back().second = frame;
        }
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(runs[0].first, 0);
        EXPECT_NEAR(runs[0].second - runs[0].first + 1, 24, 1);  // 0.4 s, not lengthened by the triggers
        EXPECT_EQ(runs[1].first % 6, 0);                         // began at a trigger
        EXPECT_LE(runs[1].first, 30);                            // the first trigger after the end
        engine::DestroyImmediate(&flash.GetGameObject());
    }
}

TEST_F(VisualsTest, AFlashIgnoresTriggersWhileInactiveAndHidesOnEnable) {
    MuzzleFlash& flash = LoadFlash("MuzzleFlash_Rifle");
    flash.GetGameObject().SetActive(false);
    flash.Trigger();
    EXPECT_FALSE(flash.IsFlashing());
    flash.GetGameObject().SetActive(true);
    flash.Trigger();
    Frame();
    EXPECT_TRUE(flash.FlashObject()->ActiveSelf());
    flash.GetGameObject().SetActive(false);
    flash.GetGameObject().SetActive(true);  // re-enabled mid-flash: hidden, nothing running
    EXPECT_FALSE(flash.FlashObject()->ActiveSelf());
    EXPECT_FALSE(flash.IsFlashing());
}

TEST_F(VisualsTest, AnUnscaledFlashRunsWhileTheTimeScaleIsZero) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        MuzzleFlash& flash = LoadFlash("MuzzleFlash_Sniper");
        flash.unscaledTime = unscaled;
        world.Clock().SetTimeScale(0.0f);
        flash.Trigger();
        Run(0.5f);
        EXPECT_EQ(flash.FlashObject()->ActiveSelf(), !unscaled);
        world.Clock().SetTimeScale(1.0f);
        engine::DestroyImmediate(&flash.GetGameObject());
    }
}

// A tracer aimed 50 units away at speed 100 arrives after about 0.5 s and returns to its pool; the next shot
// reuses it with a fresh trail.
TEST_F(VisualsTest, ATracerFiftyUnitsAwayAtSpeedHundredArrivesInHalfASecond) {
    templates.immediate = true;
    ShotVisualPools pools(layer);
    pools.Preload("Tracer_Rifle");
    ASSERT_TRUE(pools.IsLoaded("Tracer_Rifle"));
    BulletTracer* tracer = pools.SpawnTracer("Tracer_Rifle", {0, 1, 0}, {0, 1, 50}, 100.0f);
    ASSERT_NE(tracer, nullptr);
    EXPECT_TRUE(tracer->Trail()->emitting);
    double arrived = -1.0;
    while (now < 1.0 && arrived < 0.0) {
        Frame();
        if (!tracer->IsMoving()) arrived = now;
    }
    EXPECT_NEAR(arrived, 0.5, 1.5 * kStep);
    EXPECT_TRUE(tracer->IsRecycled());
    EXPECT_FALSE(tracer->Trail()->emitting);
    EXPECT_TRUE(TransformUtil::IsParked(tracer->GetGameObject()));

    BulletTracer* again = pools.SpawnTracer("Tracer_Rifle", {0, 1, 0}, {5, 1, 5}, 100.0f);
    EXPECT_EQ(again, tracer);
    EXPECT_EQ(again->Trail()->PositionCount(), 0);
    EXPECT_EQ(pools.CreatedCount(), 1);
}

TEST_F(VisualsTest, TracersOfEachBulletComeFromTheirOwnPool) {
    templates.immediate = true;
    ShotVisualPools pools(layer);
    BulletTracer* rifle = pools.SpawnTracer("Tracer_Rifle", {}, {0, 0, 10}, 300.0f);
    BulletTracer* sniper = pools.SpawnTracer("Tracer_Sniper", {}, {0, 0, 10}, 500.0f);
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(sniper, nullptr);
    EXPECT_EQ(rifle->poolName, "Tracer_Rifle");
    EXPECT_EQ(sniper->poolName, "Tracer_Sniper");
    EXPECT_EQ(pools.SpawnTracer("Tracer_Missing", {}, {0, 0, 10}, 300.0f),
              nullptr);  // no template: no tracer
    Run(0.1f);
    EXPECT_NE(pools.SpawnTracer("Tracer_Sniper", {}, {0, 0, 10}, 500.0f), rifle);
}

TEST_F(VisualsTest, ACasingPlaysAndReturnsAfterOneSecondOfScaledTime) {
    templates.immediate = true;
    ShotVisualPools pools(layer);
    ShellCasing* shell = pools.SpawnShell({1, 1, 1}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->Particles()->IsPlaying());
    world.Clock().SetTimeScale(0.0f);
    Run(2.0f);
    EXPECT_FALSE(shell->IsRecycled());  // a frozen battle holds the casing
    world.Clock().SetTimeScale(1.0f);
    Run(0.9f);
    EXPECT_FALSE(shell->IsRecycled());
    Run(0.15f);
    EXPECT_TRUE(shell->IsRecycled());
    EXPECT_EQ(pools.SpawnShell({0, 0, 0}, glm::quat(1, 0, 0, 0)), shell);
}

TEST_F(VisualsTest, TearingDownThePoolsMidFlightLeavesNoWorkBehind) {
    templates.immediate = true;
    auto pools = std::make_unique<ShotVisualPools>(layer);
    ASSERT_NE(pools->SpawnShell({}, glm::quat(1, 0, 0, 0)), nullptr);
    ASSERT_NE(pools->SpawnTracer("Tracer_Rifle", {}, {0, 0, 30}, 100.0f), nullptr);
    pools->DestroyAll();
    pools.reset();
    Run(1.5f);  // the casing's timer and the tracer's arrival must not reach the gone pools
    EXPECT_EQ(layer->ChildCount(), 0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

engine::GameObject& BuildFromText(const char* json) {
    const std::shared_ptr<engine::TemplateAsset> asset = engine::TemplateAsset::Parse("Bad", json);
    EXPECT_NE(asset, nullptr);
    return engine::Instantiate(*asset, nullptr);
}

// Bad fields keep their defaults and leave the visual inert, never a crash.
TEST_F(VisualsTest, BadTemplateFieldsLeaveTheVisualInert) {
    engine::GameObject& flashRoot = BuildFromText(
        R"({"name": "Flash", "components": [{"type": "MuzzleFlash", "duration": "long", "flash": "Missing"}]})");
    MuzzleFlash* flash = flashRoot.GetComponent<MuzzleFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->duration, 0.4f);
    flash->Trigger();
    Frame();
    EXPECT_FALSE(flash->IsFlashing());

    engine::GameObject& tracerRoot = BuildFromText(
        R"({"name": "Tracer", "components": [{"type": "BulletTracer", "speed": [1], "trail": 3}]})");
    BulletTracer* tracer = tracerRoot.GetComponent<BulletTracer>();
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->Trail(), nullptr);
    tracer->FlyTo({0, 0, 1});  // flies without a trail
    Run(0.1f);
    EXPECT_FALSE(tracer->IsMoving());

    engine::GameObject& holeRoot =
        BuildFromText(R"({"name": "Hole", "components": [{"type": "BulletHole", "particles": "Nope"}]})");
    BulletHole* hole = holeRoot.GetComponent<BulletHole>();
    ASSERT_NE(hole, nullptr);
    hole->Show();  // no particles: the roll, offset and park still run
    Run(0.6f);
    EXPECT_FALSE(hole->IsParkPending());
}

}  // namespace
}  // namespace game::testing
