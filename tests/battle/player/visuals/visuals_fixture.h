// tests/battle/player/visuals/visuals_fixture.h: a world with scene layer 85, the hole ring reset, the
// cosmetic stream seeded and the real content templates behind the template loader.
#pragma once

#include <gtest/gtest.h>

#include "battle/player/visuals/shot_visuals.h"
#include "battle/random/battle_random.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/time/time.h"
#include "tests/support/content_templates.h"

namespace game::testing {

// Tests drive time by hand through Frame and Run. The world, templates and layer are built first,
// so the constructor can create the layer object in a live world.
class VisualsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    VisualsTest() {
        engine::RegisterRenderComponents();
        RegisterShotVisualComponents();
        BulletHoleService::ResetForTests();
        BattleRandom::Instance().Reseed(7, 1);
        layer = &engine::GameObject::Create("SceneLayer85").GetTransform();
        // The layer is returned for whatever id is asked, and is read through the fixture at call
        // time.
        BulletHoleService::Instance().SetLayerSource([this](int) { return layer; });
    }
    // The body runs before the members are destroyed, so the service is reset while the world
    // still exists.
    ~VisualsTest() override { BulletHoleService::ResetForTests(); }

    // Timers tick after the updates and before the late updates. The counter adds the unscaled
    // step, so Run still ends at time scale zero.
    void Frame(float seconds = kStep) {
        world.BeginFrame(seconds);
        world.RunUpdate();
        engine::Timers().Tick(world.Time());
        world.RunLateUpdate();
        world.EndFrame();
        now += seconds;
    }
    void Run(float seconds) {
        // The small slack absorbs rounding in the summed steps: Run(0.1) takes six frames and not
        // a seventh.
        const double end = now + seconds - 1e-4;
        while (now < end) Frame();
    }

    engine::World world;
    testing_support::ContentTemplates templates;
    engine::Transform* layer = nullptr;
    double now = 0.0;
};

}  // namespace game::testing
